#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Game {

class IAdvertiser;
class ILevelProvider;
class InterstitialConfig;

/// The places at the end of a level where an interstitial may play.
enum class AdvertisingPlacement : std::int32_t { CompleteInterstitial = 0, FailInterstitial = 1 };

/// The placement's text for the mediation and the capping: "Level_Complete" and "Level_Fail".
std::string_view GetDescription(AdvertisingPlacement placement);

/// A step of the level chains that plays an interstitial when the current level has reached the configured starting
/// level and the facade allows one, and holds its chain while the ad is on screen. Before the starting level it does
/// not lock at all; an ad that is capped, switched off or not loaded only locks and unlocks.
class PerformInterstitialCommand : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<PerformInterstitialCommand>& type) {
        type.Inject(&PerformInterstitialCommand::advertiser)
            .Inject(&PerformInterstitialCommand::levelProvider)
            .Inject(&PerformInterstitialCommand::interstitialConfig);
    }

protected:
    virtual AdvertisingPlacement GetPlacement() const = 0;
    void Run() final;

private:
    Engine::Injected<IAdvertiser> advertiser;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<InterstitialConfig> interstitialConfig;
};

/// In the chain of a completing level, before its end is announced.
class InterstitialOnCompleteCommand final : public PerformInterstitialCommand {
public:
    static void Describe(Engine::TypeBuilder<InterstitialOnCompleteCommand>& type) {
        type.Base<PerformInterstitialCommand>();
    }

protected:
    AdvertisingPlacement GetPlacement() const override { return AdvertisingPlacement::CompleteInterstitial; }
};

/// First in the chain of a failed level, as the player leaves its window.
class InterstitialOnFailCommand final : public PerformInterstitialCommand {
public:
    static void Describe(Engine::TypeBuilder<InterstitialOnFailCommand>& type) {
        type.Base<PerformInterstitialCommand>();
    }

protected:
    AdvertisingPlacement GetPlacement() const override { return AdvertisingPlacement::FailInterstitial; }
};

/// Shows the banner through the facade; the level framework binds it once, so that the start-up command runs it.
class ShowBannerCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<ShowBannerCommand>& type) { type.Inject(&ShowBannerCommand::advertiser); }
    /// The step, also for a caller outside a chain.
    void Run() override;

private:
    Engine::Injected<IAdvertiser> advertiser;
};

class HideBannerCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<HideBannerCommand>& type) { type.Inject(&HideBannerCommand::advertiser); }

protected:
    void Run() override;

private:
    Engine::Injected<IAdvertiser> advertiser;
};

}  // namespace Kestrova::Vortane::Game
