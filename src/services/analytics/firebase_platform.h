#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "framework/core/module_installer.h"
#include "services/analytics/analytics.h"

namespace Kestrova::Vortane::Sdk {
class IFirebaseAnalytics;
}

namespace Kestrova::Vortane::Services {

/// The Firebase SDK's configuration file, read by the SDK itself; the game only asks whether it is there.
class FirebaseConfiguration final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<FirebaseConfiguration>& type) {
        type.Field("projectId", &FirebaseConfiguration::projectId);
    }

    std::string projectId;
};

/// Passes the facade's events on to the Firebase analytics SDK: integers as integers, numbers as floating-point,
/// texts as texts and anything else by its text.
class FirebaseAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    static void Describe(Engine::TypeBuilder<FirebaseAnalyticsPlatform>& type) {
        type.Inject(&FirebaseAnalyticsPlatform::sdk);
    }

    std::vector<std::string> GetTags() const override { return {"firebase", "fr"}; }
    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;

private:
    Engine::Injected<Sdk::IFirebaseAnalytics> sdk;
};

/// The module "Nimbrel.Analytics.Firebase", on the phones: names the user once at start-up and checks that the SDK's
/// configuration file is there.
class FirebaseAnalyticsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    /// The SDK's configuration file, a text resource.
    static constexpr std::string_view configurationFile = "google-services";

    std::string GetName() const override { return "Nimbrel.Analytics.Firebase"; }
    Framework::PlatformType GetSupportedPlatformType() const override { return Framework::PlatformType::Mobile; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Kestrova::Vortane::Services
