/*
 * Registers the mediation's classes with the container, adds a debug option that opens the
 * mediation's own debugger, and reports problems in the settings asset. The verification takes its
 * messages from AppLovinMaxSettings::Validate and sorts them by searching their text. The search
 * strings here and the wording there therefore have to change together.
 */
#include "game/ads/max/max_installer.h"

#include "engine/assets/resources.h"
#include "engine/inject/container.h"
#include "framework/debug/debug_options.h"
#include "game/ads/max/max_adapter.h"
#include "game/ads/max/max_settings.h"

namespace Kestrova::Vortane::Game {

namespace {

class ApplovinMaxOptionsInitializer final : public Framework::ModuleInitializerOf<ApplovinMaxOptionsInitializer> {
public:
    static void Describe(Engine::TypeBuilder<ApplovinMaxOptionsInitializer>& type) {
        type.Inject(&ApplovinMaxOptionsInitializer::router).Inject(&ApplovinMaxOptionsInitializer::sdk);
    }

    void Prepare() override {
        auto debugger = std::make_shared<Framework::InvokableOption>();
        debugger->Name = "Applovin MAX SDK Debugger";
        // The callback captures a plain pointer to the SDK rather than this initializer, so it
        // does not depend on the initializer's lifetime, but the SDK object has to outlive the
        // option.
        debugger->InvocationsList = {{"Open SDK Debugger", [max = &*sdk] { max->ShowMediationDebugger(); }}};
        router->AddOption(debugger);
    }

private:
    Engine::Injected<Framework::DebugOptionsRouter> router;
    Engine::Injected<Sdk::IMaxSdk> sdk;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> ApplovinMaxAdsInstaller::GetModuleInitializer() {
    return std::make_unique<ApplovinMaxOptionsInitializer>();
}

void ApplovinMaxAdsInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<ApplovinAdStatus>();
    container.Bind<ApplovinMaxRevenueTracker, Sdk::IRevenueEventTracker>();
    container.Bind<Sdk::IAdPlatformInitializer>().To<ApplovinMaxInitializer>();
    // The three providers are bound under their own class as well as the interface, because
    // ApplovinMaxInitializer injects them by class to start them.
    container.Bind<ApplovinMaxInterstitialProvider, Sdk::IInterstitialProvider>();
    container.Bind<ApplovinMaxRewardedProvider, Sdk::IRewardedProvider>();
    container.Bind<ApplovinMaxBannerProvider, Sdk::IBannerProvider>();
}

std::vector<Framework::ModuleVerificationResult> ApplovinMaxAdsInstaller::FindModuleErrors() {
    using Framework::ModuleVerificationResult;
    const auto settings = Engine::Resources::Load<AppLovinMaxSettings>(AppLovinMaxSettings::path);
    // Without the asset there is nothing to validate, so this single error is the whole report.
    if (!settings) {
        return {
            ModuleVerificationResult::HasError("AppLovin Max settings is missing. AppLovin Max will not work "
                                               "properly")};
    }
    std::vector<ModuleVerificationResult> results;
    std::vector<std::string> errors;
    settings->Validate(errors);
    std::vector<std::string> warnings;
    for (std::string& message : errors) {
        // A missing ad unit only warns, while other messages become errors. The SDK key message
        // also says "is missing" but not "ad unit id", so it stays an error: an empty key plus an
        // empty banner id gives one error and one warnings entry.
        if (message.find("ad unit id is missing") != std::string::npos) {
            warnings.push_back(std::move(message));
        } else if (message.find("identical") == std::string::npos) {
            results.push_back(ModuleVerificationResult::HasError(std::move(message)));
        }
    }
    if (!warnings.empty()) {
        results.push_back(ModuleVerificationResult::Warnings(std::move(warnings)));
    }
    // The loop leaves the message about identical ids unmoved in errors, which is why it can still
    // be found here.
    if (std::ranges::any_of(errors, [](const std::string& m) { return m.find("identical") != std::string::npos; })) {
        results.push_back(ModuleVerificationResult::HasError(
            "Some AppLovin Max ids are identical. Some ad formats may not work properly"));
    }
    return results;
}

}  // namespace Kestrova::Vortane::Game
