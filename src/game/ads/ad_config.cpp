/*
 * Maps the "interstitial" value onto General and, once that is filled, hands its enabled flag to
 * the availability switch.
 */
#include "game/ads/ad_config.h"

namespace Kestrova::Vortane::Game {

void InterstitialConfig::DescribeConfig(Services::ConfigurableBuilder<InterstitialConfig>& type) {
    type.JsonProperty("General", &InterstitialConfig::General, {.Key = "interstitial"});
}

void InterstitialConfig::PostProcess() {
    availabilityController->ApplyDefault(General.InterstitialsEnabled);
}

}  // namespace Kestrova::Vortane::Game
