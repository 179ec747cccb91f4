#pragma once

#include <string>
#include <vector>

#include "framework/core/module_installer.h"
#include "services/analytics/analytics.h"

namespace Kestrova::Vortane::Sdk {
class IFacebook;
}

namespace Kestrova::Vortane::Services {

/// The user id of the social SDK's current access token, once it is known.
struct FacebookIdReceived {
    std::string userId;
};

/// The social SDK has started.
struct FacebookInitialized {};

/// Passes the facade's events to the social SDK as app events, once the SDK has started; before, they are dropped.
/// No router addresses it.
class FacebookPlatform final : public IAnalyticsPlatform {
public:
    static void Describe(Engine::TypeBuilder<FacebookPlatform>& type) { type.Inject(&FacebookPlatform::sdk); }

    std::vector<std::string> GetTags() const override { return {"Facebook", "fb"}; }
    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void TrackBusinessEvent(std::string_view currency, double amount, const SpendingInfo& spending,
                            std::string_view transactionId);

private:
    Engine::Injected<Sdk::IFacebook> sdk;
};

/// The module "Nimbrel.Analytics.Facebook", on the phones.
class AnalyticsFacebookPlatformInstaller final : public Framework::ModuleInstaller,
                                                 public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Analytics.Facebook"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::High; }
    Framework::PlatformType GetSupportedPlatformType() const override { return Framework::PlatformType::Mobile; }

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Kestrova::Vortane::Services
