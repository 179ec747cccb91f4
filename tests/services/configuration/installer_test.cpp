/*
 * Installs the configuration module into a real application over a temporary content folder and
 * checks what it binds. The settings file and the list of providers decide whether the applier's
 * primary source is the cache or the remote fetcher; the secondary is the local one. Both inputs
 * must exist before the module is installed, so each test writes its files first. Failed
 * installations do not throw here: they show in the log and in bindings that are absent.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/core/app_context.h"
#include "sdk/analytics/firebase.h"
#include "sdk/journal/journal.h"
#include "sdk/remote_config/remote_config.h"
#include "services/configuration/config_cache.h"
#include "services/configuration/config_providers.h"
#include "services/configuration/configs_installer.h"
#include "services/configuration/configurable.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Log::Level;

/// The configuration module in an application of its own, over content of the test's own.
class Configs {
public:
    // The services and the provider list are bound before InstallBindings, because the module
    // chooses its bindings from them during that call. The fixed seed and the virtual clock make
    // runs repeatable.
    Configs(const std::filesystem::path& folder, ConfigServiceProviders providers) {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddConfigurationTypes,
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Sdk::IRemoteConfig>().FromInstance(remote);
        container.Bind<Sdk::IFirebaseAnalytics>().FromInstance(analytics);
        container.Bind<ConfigServiceProviders>().FromInstance(std::make_unique<ConfigServiceProviders>(providers));
        // The library's name is what the module's error texts quote, so the tests below depend on
        // it.
        const Framework::ModuleLibraries libraries{
            {Framework::ModuleType::Of<ConfigsModuleInstaller>("Nimbrel.Configs")}};
        Framework::AppContext::InstallBindings(container, libraries, Engine::Identity::Player());
    }

    Engine::Container& GetContainer() { return application->GetContainer(); }

    std::unique_ptr<Engine::Application> application;
    Engine::Clock clock;
    Sdk::Journal journal{{}, clock};
    Sdk::RemoteConfigStandIn remote{Engine::Json(), journal};
    Sdk::FirebaseAnalyticsStandIn analytics{journal};
};

TEST(ConfigsModule, ReadsThroughTheCacheOnlyWhenItIsEnabledAndTheProvidersDiffer) {
    // Builds a provider of the texts in the content folder. Used alone, it gives the case in which
    // there is nothing different to cache.
    const auto local = [](Engine::Container&) -> std::unique_ptr<IConfigServiceProvider> {
        return std::make_unique<ResourcesConfigs>();
    };
    const ConfigServiceProviders both = ConfigServiceProviders::Standard();
    const struct {
        std::string_view name;
        ConfigServiceProviders providers;
        bool cacheEnabled;
        bool throughCache;
    } cases[] = {
        {"both, cache enabled", both, true, true},
        {"both, cache disabled", both, false, false},
        {"one provider", {{local}}, true, false},
    };
    for (const auto& test : cases) {
        const Engine::Testing::LogCapture log;
        const Engine::Testing::TemporaryFolder folder;
        // Doubled braces stand for single ones in the format, so the first case writes {"type":
        // "CacheSettings", "isCacheEnabled": true}. The file has to be there before Configs is
        // made.
        Engine::WriteFile(folder / "content" / "CacheSettings.json",
                          Engine::Format(R"({{"type": "CacheSettings", "isCacheEnabled": {0}}})",
                                         test.cacheEnabled ? "true" : "false"));
        Configs configs(folder.Get(), test.providers);
        Engine::Container& container = configs.GetContainer();
        const auto& applier = container.Resolve<BackedUpConfigApplier>();
        // Both pointers are converted to IConfigProvider, the base through which the applier holds
        // its sources, so that the addresses can be compared.
        IConfigProvider* cache = &container.Resolve<IConfigCache>();
        IConfigProvider* remote = &container.Resolve<IConfigFetcher>("Remote");
        // With one provider the cache is bypassed even though it is enabled. The names "Remote"
        // and "Local" must both resolve in that case too.
        EXPECT_EQ(&applier.Primary, test.throughCache ? cache : remote) << test.name;
        EXPECT_EQ(&applier.Secondary, &container.Resolve<IConfigFetcher>("Local")) << test.name;
        EXPECT_TRUE(log.GetTexts(Level::Error).empty()) << test.name;
    }
}

TEST(ConfigsModule, FetchesTheShippedTextsByNameWhateverTheirCaseAndRefusesTwoOfOneName) {
    Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // A text is known by its file name without folder or extension, so Levels/level_1.json is
    // looked up as level_1. The <NEWLINE> mark comes back as \r\n.
    Engine::WriteFile(folder / "content" / "Configs" / "Wallet_Defaults.json", R"({"coins":<NEWLINE>5})");
    Engine::WriteFile(folder / "content" / "Configs" / "Levels" / "level_1.json", "[1]");
    // There is no CacheSettings.json yet. The installation fails with logged errors and the
    // constructor still returns.
    Configs configs(folder.Get(), ConfigServiceProviders::Standard());
    EXPECT_TRUE(log.Contains(Level::Error, "Please, add a CacheSettings asset at the root"));
    EXPECT_TRUE(log.Contains(Level::Error, "Error installing Nimbrel.Configs module."))
        << "without the settings the module cannot choose its primary provider";

    // The same folder now gets its settings, so the next application installs fully.
    Engine::WriteFile(folder / "content" / "CacheSettings.json",
                      R"({"type": "CacheSettings", "isCacheEnabled": true})");
    {
        // The inner scope ends this application before a second level_1 is added to the folder it
        // reads.
        Configs installed(folder.Get(), ConfigServiceProviders::Standard());
        auto& fetcher = installed.GetContainer().Resolve<IConfigFetcher>("Local");
        fetcher.StartFetching();
        fetcher.Wait();
        EXPECT_EQ(fetcher.GetConfigOf("wallet_defaults"), "{\"coins\":\r\n5}");
        EXPECT_EQ(fetcher.GetConfigOf("WALLET_DEFAULTS"), "{\"coins\":\r\n5}");
        EXPECT_EQ(fetcher.GetMultiConfigOf("level_"), "[1]");
    }

    // Drops the errors of the first installation, so that the checks below see those of the
    // duplicate alone.
    log.Clear();
    // The folder differs but the name does not, and the name alone is the key.
    Engine::WriteFile(folder / "content" / "Configs" / "Other" / "level_1.json", "[2]");
    Configs twice(folder.Get(), ConfigServiceProviders::Standard());
    auto& fetcher = twice.GetContainer().Resolve<IConfigFetcher>("Local");
    fetcher.StartFetching();
    fetcher.Wait();
    // Wait returns normally after a failed fetch, so a caller learns of the failure from IsLoaded
    // or the log. This fetcher was given no defaults to fall back on.
    EXPECT_FALSE(fetcher.IsLoaded());
    EXPECT_TRUE(
        log.Contains(Level::Error, "Remote config loading error: canceled = False, faulted = True, timedOut = False"));
    EXPECT_TRUE(log.Contains(Level::Error, "Two configuration texts are named \"level_1\""));
}

TEST(ConfigsModule, FailsToInstallWithoutProviders) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // The settings are valid, which leaves the empty provider list as the one reason for the
    // failure.
    Engine::WriteFile(folder / "content" / "CacheSettings.json",
                      R"({"type": "CacheSettings", "isCacheEnabled": true})");
    Configs configs(folder.Get(), {});
    EXPECT_TRUE(log.Contains(Level::Error,
                             "No service providers for Nimbrel.Configs. There should be at lease "
                             "Resource service provider."));
    // The failed installation leaves the cache unbound. TryResolve answers that with null, which
    // lets the test ask without an exception.
    EXPECT_EQ(configs.GetContainer().TryResolve<IConfigCache>(), nullptr);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
