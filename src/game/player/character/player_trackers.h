#pragma once

#include <deque>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

/// The point the player is heading to and the one after it.
class PointsTracker final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PointsTracker>& type) { type.Inject(&PointsTracker::SignalBus); }

    Engine::Injected<Engine::SignalBus> SignalBus;

    Point* GetLastUpdatedPoint() const { return lastUpdatedPoint.Get(); }
    Point* GetNextPoint() const { return nextPoint.Get(); }

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnPointChanged(const PointChanged& signal);

    Engine::Ref<Point> lastUpdatedPoint;
    Engine::Ref<Point> nextPoint;
    bool subscribed = false;
};

/// The player's speed over the last physics steps, told when it changes by more than the threshold.
class PlayerMoveTracker final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerMoveTracker>& type) {
        type.Field("player", &PlayerMoveTracker::player)
            .Field("trackingTime", &PlayerMoveTracker::trackingTime)
            .Field("speedThreshold", &PlayerMoveTracker::speedThreshold);
    }

    /// Units per second.
    Engine::Event<float> OnSpeedChanged;

    /// The object whose speed is tracked: the player.
    Engine::Ref<Engine::Transform> player;
    float trackingTime = 0.6F;
    float speedThreshold = 0.1F;

protected:
    void Start() override;
    void PhysicsStep() override;

private:
    std::deque<float> positionUpdates;
    Engine::Vector3 lastPosition{0.0F};
    float lastSpeed = 0.0F;
    bool tracking = false;
};

}  // namespace Kestrova::Vortane::Game
