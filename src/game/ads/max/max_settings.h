#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// The mediation's ad units and the bidder's slots of one platform.
struct PlatformAdUnitIds {
    static void Describe(Engine::TypeBuilder<PlatformAdUnitIds>& type) {
        type.Field("Interstitial", &PlatformAdUnitIds::Interstitial)
            .Field("Rewarded", &PlatformAdUnitIds::Rewarded)
            .Field("Banner", &PlatformAdUnitIds::Banner)
            .Field("AmazonInterstitial", &PlatformAdUnitIds::AmazonInterstitial)
            .Field("AmazonRewarded", &PlatformAdUnitIds::AmazonRewarded)
            .Field("AmazonBanner", &PlatformAdUnitIds::AmazonBanner);
    }

    std::string Interstitial;
    std::string Rewarded;
    std::string Banner;
    std::string AmazonInterstitial;
    std::string AmazonRewarded;
    std::string AmazonBanner;
};

/// The mediation account's keys. The keys live in the asset, never in code; the game runs as its Android build, so
/// the iOS record is not read.
class AppLovinMaxSettings final : public Engine::Asset {
public:
    /// Where the asset is loaded from.
    static constexpr std::string_view path = "Settings/AppLovinMaxSettings";

    static void Describe(Engine::TypeBuilder<AppLovinMaxSettings>& type) {
        type.Field("Name", &AppLovinMaxSettings::Name)
            .Field("SdkKey", &AppLovinMaxSettings::SdkKey)
            .Field("AmazonAppId", &AppLovinMaxSettings::AmazonAppId)
            .Field("IosAdUnitIds", &AppLovinMaxSettings::IosAdUnitIds)
            .Field("AndroidAdUnitIds", &AppLovinMaxSettings::AndroidAdUnitIds);
    }

    const PlatformAdUnitIds& CurrentPlatformAdUnitIds() const { return AndroidAdUnitIds; }
    /// The checks of the module's verification after the asset's presence, each failure a message; true when all
    /// pass.
    bool Validate(std::vector<std::string>& errors) const;

    std::string Name;
    std::string SdkKey;
    std::string AmazonAppId;
    PlatformAdUnitIds IosAdUnitIds;
    PlatformAdUnitIds AndroidAdUnitIds;
};

}  // namespace Kestrova::Vortane::Game
