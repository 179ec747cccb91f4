#pragma once

#include <string>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"
#include "game/levels/area/points_handler.h"
#include "game/player/character/player_trackers.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class PlayerCharacterView;
class VortaneSounds;

/// Takes the player from point to point: it shows the coming point's portal, prepares the point after it, moves
/// the player there and starts the point, and goes on when the point lets the player go. The player's death fails
/// the level. The first of the level's completing, its failing and the player leaving ends the attempt: from then
/// on no move starts, no point starts and a death fails nothing.
class LevelProgressController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelProgressController>& type);

    /// Starts at the initial point and fails the level at the player's death.
    void InitWith(PlayerCharacterView& player);
    void StartLevel();
    Engine::FireAndForget MoveTo(Engine::Ref<Point> point);
    /// The point `offset` places after the current one, or null past the last.
    Point* GetFuturePoint(int offset) const;
    Point* GetNextPoint() const { return GetFuturePoint(1); }
    Point* GetFocusPoint() const { return GetFuturePoint(2); }
    void SendPointChangedSignal();
    /// The fail sound, PlayerDied, then LevelFailing; once, and only while the attempt goes on.
    void FailLevel();

    Point* GetCurrentPoint() const { return currentPoint.Get(); }
    bool HasAttemptEnded() const { return attemptEnded; }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<VortaneSounds> Sounds;
    Engine::Ref<PointsHandler> pointsHandler;
    std::string onMovingPointSoundId = "None";
    std::string onLevelFailingSoundId = "None";

protected:
    void Created() override;
    void Destroyed() override;

private:
    PointsHandler& Handler() const;
    void OnPointCompleted();

    Engine::Ref<Point> currentPoint;
    /// Taken when the move to the current point starts.
    Engine::Ref<Point> pointAfterCurrent;
    Engine::Ref<PlayerCharacterView> playerInstance;
    bool attemptEnded = false;
};

/// Tells the share of the level's points passed at every PointChanged, counting the one headed for.
class PassedPointsProgressController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PassedPointsProgressController>& type) {
        type.Inject(&PassedPointsProgressController::SignalBus)
            .Field("pointsHandler", &PassedPointsProgressController::pointsHandler);
    }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Ref<PointsHandler> pointsHandler;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnPointChanged();

    int pointsPassed = 1;
};

/// Shows the speed lines while the player moves at least as fast as the threshold, in units a second.
class SpeedParticlesView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SpeedParticlesView>& type) {
        type.Field("tracker", &SpeedParticlesView::tracker)
            .Field("targetParticles", &SpeedParticlesView::targetParticles)
            .Field("minRequiredSpeedToShow", &SpeedParticlesView::minRequiredSpeedToShow);
    }

    Engine::Ref<PlayerMoveTracker> tracker;
    Engine::Ref<Engine::Object> targetParticles;
    float minRequiredSpeedToShow = 600.0F;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnSpeedChanged(float speed);
};

}  // namespace Kestrova::Vortane::Game
