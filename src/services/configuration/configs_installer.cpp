/*
 * Wires the configuration module into the container. The installation makes the providers, picks a
 * main and a backup one by priority, and builds a fetcher over each. It then decides whether
 * values come first from the cache or straight from the main fetcher, with the backup fetcher as
 * the fallback, and puts the object filling on top of that. Finally it creates the configuration
 * objects of the accepted libraries. The provider list, the cache settings and the class list are
 * looked up during installation, so they have to be available before it.
 */
#include "services/configuration/configs_installer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "services/configuration/config_analytics.h"
#include "services/configuration/config_cache.h"
#include "services/configuration/config_providers.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Prepares nothing: the module's work is in its bindings and its start-up steps.
class Initializer final : public Framework::IModuleInitializer {
public:
    void Prepare() override {}
};

// Accepts a library when one of the fragments stands anywhere in its name, letter case included.
// "MyGame.Core" passes through "Game.", while "GameCore" lacks the dot and does not pass by that
// fragment.
bool IsSearched(std::string_view library) {
    return library.find("Nimbrel") != std::string_view::npos || library.find("Kestrova") != std::string_view::npos ||
           library.find("Game.") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> ConfigsModuleInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

std::vector<Framework::ModuleVerificationResult> ConfigsModuleInstaller::FindModuleErrors() {
    if (CacheSettings::Load() == nullptr) {
        return {Framework::ModuleVerificationResult::HasError(
            "Please, add a CacheSettings asset at the root of the content folder: {\"type\": \"CacheSettings\", "
            "\"isCacheEnabled\": true}")};
    }
    return {Framework::ModuleVerificationResult::Valid()};
}

void ConfigsModuleInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<CacheIoWorker>().FromMethod([](Engine::Container&) {
        return std::make_unique<CacheIoWorker>(Engine::Application::Current().GetOptions().dataFolder);
    });
    container.Bind<IMetaExtractor>().To<MetaExtractor>();
    container.Bind<IVersionProvider>().To<VersionProvider>();
    container.Bind<ICacheSaver>().To<CacheSaver>();

    // The providers: the main one is the first of the highest priority, the backup the first of the lowest.
    std::vector<std::unique_ptr<IConfigServiceProvider>> providers;
    // A missing list and an empty one end alike, in the error below, because nothing can be
    // configured without at least one provider.
    if (const auto* found = container.TryResolve<ConfigServiceProviders>()) {
        for (const auto& make : found->makers) {
            providers.push_back(make(container));
        }
    }
    if (providers.empty()) {
        throw Engine::Error(
            "No service providers for Nimbrel.Configs. There should be at lease Resource service provider.");
    }
    // Both searches start at the first provider and move on strictly better priorities, so ties
    // keep the earlier one. With priorities 0 and 10 the main provider is the second and the
    // backup the first; a single provider takes both roles.
    IConfigServiceProvider* main = providers.front().get();
    IConfigServiceProvider* backup = providers.front().get();
    for (const auto& provider : providers) {
        main = provider->GetPriority() > main->GetPriority() ? provider.get() : main;
        backup = provider->GetPriority() < backup->GetPriority() ? provider.get() : backup;
    }
    Engine::Log::Info("RC: Using " + main->GetName() + " as main configs provider, " + backup->GetName() +
                      " as backup.");
    // The providers live just as long as this function, so the wrappers are created now and must
    // not refer back to the provider that made them.
    auto localFetcher = std::make_unique<ConfigFetcher>();
    localFetcher->SetServiceWrapper(backup->CreateWrapper());
    auto remoteFetcher = std::make_unique<ConfigFetcher>();
    remoteFetcher->SetServiceWrapper(main->CreateWrapper());
    // These references stay valid after the owning pointers are moved into the container below,
    // because the move transfers ownership and leaves the objects where they are.
    ConfigFetcher& local = *localFetcher;
    ConfigFetcher& remote = *remoteFetcher;

    auto cache = std::make_unique<ConfigCache>();
    ConfigCache& configCache = *cache;
    configCache.SetProvider(remote);
    container.Bind<IConfigCache>().FromInstance(std::move(cache));
    container.QueueForInject(configCache);

    auto router = std::make_unique<ConfigAnalyticsRouter>();
    ConfigAnalyticsRouter& analyticsRouter = *router;
    container.Bind<IConfigAnalyticsRouter>().FromInstance(std::move(router));
    container.Bind<IAnalyticsWrapper>().To<AnalyticsWrapper>();
    container.QueueForInject(analyticsRouter);

    const std::shared_ptr<const CacheSettings> settings = CacheSettings::Load();
    // Settings are needed only when there are two different providers to choose an order for. With
    // a single one, null is accepted, and the name comparison further down stops before settings
    // is dereferenced.
    if (settings == nullptr && main->GetName() != backup->GetName()) {
        throw Engine::Error(
            "The content has no CacheSettings at its root, so the configuration cannot say whether the cache comes "
            "first: add one.");
    }
    // The cache reads from the remote fetcher, so choosing it puts a layer in front of the main
    // provider and does not replace it. The backup fetcher stays the fallback in either case.
    IConfigProvider* primary = &remote;
    if (main->GetName() != backup->GetName() && settings->IsCacheEnabled()) {
        primary = &configCache;
    }
    auto applier = std::make_unique<BackedUpConfigApplier>(*primary, local, analyticsRouter);
    BackedUpConfigApplier& configApplier = *applier;
    container.Bind<BackedUpConfigApplier>().FromInstance(std::move(applier));

    container.Bind<IConfigProvider>().FromInstance(local);
    container.Bind<IConfigFetcher>().WithId("Remote").FromInstance(std::move(remoteFetcher));
    container.Bind<IConfigFetcher>().WithId("Local").FromInstance(std::move(localFetcher));

    container.Bind<ConfigTypeFiller>().FromInstance(
        std::make_unique<ConfigTypeFiller>(ConfigPropertyFillerFactory(configApplier, std::make_unique<Parser>())));

    auto configurables = std::make_unique<ConfigurableProvider>();
    ConfigurableProvider& configurableProvider = *configurables;
    container.Bind<IConfigurableProvider>().FromInstance(std::move(configurables));

    // Unlike the providers, the class list is optional. For an accepted class, create makes and
    // binds the object before it is added to the objects to configure.
    if (const auto* classes = container.TryResolve<ConfigurableTypes>()) {
        for (const ConfigurableType& type : classes->types) {
            if (IsSearched(type.library)) {
                configurableProvider.AddObjectToConfigure(type.create(container));
            }
        }
    }
}

void AddConfigurationTypes(Engine::TypeRegistry& registry) {
    registry.Add<CacheSettings>();
}

}  // namespace Kestrova::Vortane::Services
