#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/analytics/adjust.h"
#include "services/analytics/analytics.h"

namespace Kestrova::Vortane::Game {

/// The attribution SDK's tokens of the events it knows; any other name is its own token.
struct EventTokens {
    static constexpr std::string_view LevelStarting = "qz4kvt";
    static constexpr std::string_view LevelFinish = "mb7xhe";
    static constexpr std::string_view AdWatched = "rj2nwa";
    static constexpr std::string_view AdStarted = "tf9ucy";

    static std::string_view FromEventName(std::string_view eventName);
};

/// How the attribution SDK starts. The values are set in the asset, never in code.
class AdjustInitializationSettings final : public Engine::Asset {
public:
    static constexpr std::string_view path = "Settings/AdjustInitializationSettings";

    static void Describe(Engine::TypeBuilder<AdjustInitializationSettings>& type) {
        type.Field("appToken", &AdjustInitializationSettings::appToken)
            .Field("environment", &AdjustInitializationSettings::environment);
    }

    bool Validate() const { return !appToken.empty(); }

    std::string appToken;
    Sdk::AdjustEnvironment environment = Sdk::AdjustEnvironment::Sandbox;
};

/// Receives the events tagged "adjust" and tracks each by its token, with its parameters as text callback
/// parameters; reports the revenue of paid ad impressions.
class AdjustAnalyticsPlatform final : public Services::IAnalyticsPlatform {
public:
    static constexpr std::string_view revenueSource = "applovin_max_sdk";

    static void Describe(Engine::TypeBuilder<AdjustAnalyticsPlatform>& type) {
        type.Inject(&AdjustAnalyticsPlatform::sdk);
    }

    std::vector<std::string> GetTags() const override { return {"adjust"}; }
    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const Services::AnalyticsParameters& parameters) override;
    void TrackDetailedBusinessEvent(const Sdk::AdRevenueInfo& revenueInfo);

private:
    Engine::Injected<Sdk::IAdjust> sdk;
};

}  // namespace Kestrova::Vortane::Game
