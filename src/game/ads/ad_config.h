#pragma once

#include <string>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Game {

/// Placements that cap each other: an interstitial of one waits `TimeCapping` seconds after an ad of any of them.
struct PlacementsCappingSetup {
    static void Describe(Engine::TypeBuilder<PlacementsCappingSetup>& type) {
        type.Field("PlacementsGroup", &PlacementsCappingSetup::PlacementsGroup)
            .Field("TimeCapping", &PlacementsCappingSetup::TimeCapping);
    }

    std::vector<std::string> PlacementsGroup;
    float TimeCapping = 0.0F;
};

/// The value of "interstitial".
struct GeneralInterstitialConfig {
    static void Describe(Engine::TypeBuilder<GeneralInterstitialConfig>& type) {
        type.Field("InterstitialsEnabled", &GeneralInterstitialConfig::InterstitialsEnabled)
            .Field("LevelToShowAd", &GeneralInterstitialConfig::LevelToShowAd)
            .Field("GlobalTimeCapping", &GeneralInterstitialConfig::GlobalTimeCapping)
            .Field("SpecificCappings", &GeneralInterstitialConfig::SpecificCappings);
    }

    /// Where the interstitial switch starts.
    bool InterstitialsEnabled = true;
    /// The first level number whose end may show an interstitial.
    int LevelToShowAd = 0;
    /// Seconds after any ad before an interstitial may show.
    float GlobalTimeCapping = 0.0F;
    std::vector<PlacementsCappingSetup> SpecificCappings;
};

/// Whether interstitials may show at all: off until the configuration is applied.
class IInterstitialsAvailabilityProvider {
public:
    virtual ~IInterstitialsAvailabilityProvider() = default;
    virtual bool IsAvailable() const = 0;
};

class IInterstitialsAvailabilityController {
public:
    virtual ~IInterstitialsAvailabilityController() = default;
    virtual void Toggle(bool enabled) = 0;
    /// The configured state, set as the configuration is applied.
    virtual void ApplyDefault(bool enabled) = 0;
};

/// The interstitial switch.
class InterstitialsAvailabilityController final : public IInterstitialsAvailabilityProvider,
                                                  public IInterstitialsAvailabilityController {
public:
    bool IsAvailable() const override { return available; }
    void Toggle(bool enabled) override { available = enabled; }
    void ApplyDefault(bool enabled) override { available = enabled; }

private:
    bool available = false;
};

/// The interstitials' configuration, filled from "interstitial" at start-up; it then sets the interstitial switch
/// to the configured state.
class InterstitialConfig final : public Services::IPostProcessable {
public:
    static void Describe(Engine::TypeBuilder<InterstitialConfig>& type) {
        type.Inject(&InterstitialConfig::availabilityController);
    }
    static void DescribeConfig(Services::ConfigurableBuilder<InterstitialConfig>& type);

    void PostProcess() override;

    GeneralInterstitialConfig General;

private:
    Engine::Injected<IInterstitialsAvailabilityController> availabilityController;
};

}  // namespace Kestrova::Vortane::Game
