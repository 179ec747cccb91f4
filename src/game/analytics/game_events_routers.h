#pragma once

#include <string>
#include <vector>

#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/injectable_view.h"
#include "sdk/ads/ad_mediation.h"
#include "services/analytics/analytics.h"

namespace Kestrova::Vortane::Game {

class AdjustAnalyticsPlatform;
class IAdvertiser;
class IAttemptProvider;
class ICraftedWeaponProvider;
class ICurrentPointProvider;
class ILevelProvider;

/// A base of the game's own routers: every event goes to the platforms tagged "firebase".
class FirebaseEventsRouter : public Services::SpecificTagsEventsRouter {
public:
    Services::AnalyticsTagsRouterMode GetRouterMode() const override {
        return Services::AnalyticsTagsRouterMode::Specific;
    }
    const std::vector<std::string>* GetSpecifiedTags() const override { return &specifiedTags; }

private:
    std::vector<std::string> specifiedTags{"firebase"};
};

/// Level starts and ends with the attempt, the weapon and the play time; finished ads; skips and used actions.
class GameEventsRouter final : public FirebaseEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<GameEventsRouter>& type) {
        DescribeRouter(type);
        type.Inject(&GameEventsRouter::signalBus)
            .Inject(&GameEventsRouter::attemptProvider)
            .Inject(&GameEventsRouter::currentPointProvider)
            .Inject(&GameEventsRouter::levelProvider)
            .Inject(&GameEventsRouter::craftedWeaponProvider);
    }

    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::string WeaponText() const;
    void OnLevelStarted();
    void OnLevelEnded();
    void SendAd(std::string_view eventName, const std::string& placement, Sdk::AdWatchResult result);

    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<IAttemptProvider> attemptProvider;
    Engine::Injected<ICurrentPointProvider> currentPointProvider;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<ICraftedWeaponProvider> craftedWeaponProvider;
};

/// The player's taps and crystal choices at home.
class CraftSceneEventsRouter final : public FirebaseEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<CraftSceneEventsRouter>& type) {
        DescribeRouter(type);
        type.Inject(&CraftSceneEventsRouter::signalBus).Inject(&CraftSceneEventsRouter::levelProvider);
    }

    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ILevelProvider> levelProvider;
};

/// The revenue of every paid impression, to the Firebase platforms and, past the facade, to the Adjust platform.
class BusinessEventsRouter final : public FirebaseEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<BusinessEventsRouter>& type) {
        DescribeRouter(type);
        type.Inject(&BusinessEventsRouter::advertiser).Inject(&BusinessEventsRouter::adjust);
    }

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnRevenue(const Sdk::AdRevenueInfo& info);

    Engine::Injected<IAdvertiser> advertiser;
    Engine::Injected<AdjustAnalyticsPlatform> adjust;
};

/// Frame-time statistics of one window of frames, in milliseconds.
struct FPSAnalyzed {
    float AvgFrameLenght = 0.0F;
    float MaxFrameLenght = 0.0F;
    float MedianFrameLenght = 0.0F;
    float PercentileFrameLenght80 = 0.0F;
    float PercentileFrameLenght95 = 0.0F;
};

class PerformanceEventsRouter final : public Services::AnalyticEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<PerformanceEventsRouter>& type) {
        DescribeRouter(type);
        type.Inject(&PerformanceEventsRouter::signalBus);
    }

    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Measures the frames' real durations, one window of `framesCount` frames after the other, and announces each
/// window's statistics. Its buffer is made once.
class FPSCounter final : public Framework::InjectableView<FPSCounter> {
public:
    static void Describe(Engine::TypeBuilder<FPSCounter>& type) {
        type.Base<InjectableView<FPSCounter>>()
            .Field("framesCount", &FPSCounter::framesCount)
            .Inject(&FPSCounter::signalBus);
    }

    /// The statistics of a full window; sorts `frames`, durations in seconds.
    static FPSAnalyzed Analyze(std::vector<float>& frames);

private:
    void Created() override;
    void Update() override;

    int framesCount = 1200;
    std::vector<float> framesLenghtData;
    std::size_t currentFrame = 0;
    Engine::Injected<Engine::SignalBus> signalBus;
};

}  // namespace Kestrova::Vortane::Game
