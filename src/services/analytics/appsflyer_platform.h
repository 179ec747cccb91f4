#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "framework/core/module_installer.h"
#include "sdk/analytics/appsflyer.h"
#include "services/analytics/analytics.h"

namespace Kestrova::Vortane::Sdk {
class IFirebaseAnalytics;
}

namespace Kestrova::Vortane::Services {

/// The attribution SDK's keys. The values are set in the asset, never in code.
class AppsFlyerSettings final : public Engine::Asset {
public:
    static constexpr std::string_view path = "Settings/AppsFlyerSettings";

    static void Describe(Engine::TypeBuilder<AppsFlyerSettings>& type) {
        type.Field("IsDebugLog", &AppsFlyerSettings::IsDebugLog)
            .Field("AppsFlyerDeveloperKey", &AppsFlyerSettings::AppsFlyerDeveloperKey)
            .Field("IosAppId", &AppsFlyerSettings::IosAppId);
    }

    bool Validate() const { return !AppsFlyerDeveloperKey.empty(); }

    bool IsDebugLog = false;
    std::string AppsFlyerDeveloperKey;
    std::string IosAppId;
};

/// What the attribution SDK knows of the install. Absent fields stay empty.
struct AfAttributionData {
    /// Reads the SDK's JSON text; throws DataError for text that is not an object of these fields, or is too long.
    static AfAttributionData Parse(std::string_view text);
    std::string ToString() const;

    std::optional<std::string> ClickTime;
    std::optional<std::string> InstallTime;
    std::optional<std::string> AfStatus;
    std::optional<std::string> ClickId;
    std::optional<float> CostCentsUsd;
    bool IsFirstLaunch = false;
    std::optional<std::string> AfR;
    std::optional<std::string> Campaign;
    std::optional<std::string> CampaignID;
    std::optional<std::string> MediaSource;
    std::optional<std::int64_t> Timestamp;
    std::optional<std::string> AfClickLookback;
    std::optional<float> OrigCost;
    std::optional<std::string> AdGroupID;
    std::optional<std::string> Adset;
    std::optional<std::string> AdsetID;
    std::optional<std::string> Cpi;
    std::optional<std::string> AfChannel;
};

/// The category that a campaign's name carries: the fourth "|" part of a name that starts with "0|", else the first
/// of "[install…]", "[purch…]", "[value…]" or a fourth bracketed group after three; "other" when there is none.
std::string ExtractCategory(std::string_view campaign);

/// Where the attribution SDK delivers the install's campaign, which goes to the Firebase service as an event on the
/// first launch, its campaign-details event and user properties. The data comes from outside: text that cannot be
/// read is logged and changes nothing.
class AppsFlyerTrackerCallbacks final : public Engine::Component, public Sdk::IAppsFlyerConversionReceiver {
public:
    /// Longer conversion data is not read.
    static constexpr std::size_t maxDataLength = std::size_t{64} * 1024;

    static void Describe(Engine::TypeBuilder<AppsFlyerTrackerCallbacks>& type) {
        type.Inject(&AppsFlyerTrackerCallbacks::firebase).Inject(&AppsFlyerTrackerCallbacks::appsFlyer);
    }

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

private:
    void Created() override;
    void Destroyed() override;
    void Record(const AfAttributionData& data);

    Engine::Injected<Sdk::IFirebaseAnalytics> firebase;
    Engine::Injected<Sdk::IAppsFlyer> appsFlyer;
};

/// Passes the facade's events to the attribution SDK with their values as text. No router addresses it.
class AppsFlyerPlatform final : public IAnalyticsPlatform {
public:
    static void Describe(Engine::TypeBuilder<AppsFlyerPlatform>& type) { type.Inject(&AppsFlyerPlatform::sdk); }

    std::vector<std::string> GetTags() const override { return {"af", "appsflyer"}; }
    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void TrackBusinessEvent(std::string_view currency, double amount, const SpendingInfo& spending,
                            std::string_view transactionId);

private:
    Engine::Injected<Sdk::IAppsFlyer> sdk;
};

/// The module "Nimbrel.Analytics.AppsFlyer", on the phones.
class AppsFlyerAnalyticsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Analytics.AppsFlyer"; }
    Framework::PlatformType GetSupportedPlatformType() const override { return Framework::PlatformType::Mobile; }

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Kestrova::Vortane::Services
