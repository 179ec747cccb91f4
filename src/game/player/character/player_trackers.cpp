/*
 * Records the points named by the latest point signal, and averages the player's speed over a
 * sliding window of physics steps. Each step adds the distance moved, drops the oldest one beyond
 * the window and divides the sum by trackingTime.
 */
#include "game/player/character/player_trackers.h"

#include <cmath>
#include <numeric>

#include "engine/async/clock.h"

namespace Kestrova::Vortane::Game {

void PointsTracker::Start() {
    SignalBus->Subscribe<PointChanged>(this, [this](const PointChanged& signal) { OnPointChanged(signal); });
    subscribed = true;
}

void PointsTracker::Destroyed() {
    if (subscribed) {
        SignalBus->UnsubscribeAll(this);
        subscribed = false;
    }
}

void PointsTracker::OnPointChanged(const PointChanged& signal) {
    lastUpdatedPoint = signal.Current;
    nextPoint = signal.Next;
}

void PlayerMoveTracker::Start() {
    if (Engine::Transform* tracked = player.Get()) {
        lastPosition = tracked->GetPosition();
        tracking = true;
    }
}

void PlayerMoveTracker::PhysicsStep() {
    Engine::Transform* tracked = player.Get();
    if (!tracking || tracked == nullptr) {
        return;
    }
    const Engine::Vector3 position = tracked->GetPosition();
    positionUpdates.push_back(glm::distance(position, lastPosition));
    // Rounded down to whole steps: a window of 0.5 seconds with steps of 0.125 would keep 4
    // distances.
    const auto kept = static_cast<std::size_t>(trackingTime / Engine::Clock::physicsStep);
    if (positionUpdates.size() > kept) {
        positionUpdates.pop_front();
    }
    lastPosition = position;
    const float speed = std::accumulate(positionUpdates.begin(), positionUpdates.end(), 0.0F) / trackingTime;
    // Compared with the last speed raised, not the last step's, so slow changes add up until they
    // are told.
    if (std::abs(speed - lastSpeed) > speedThreshold) {
        lastSpeed = speed;
        OnSpeedChanged.Raise(speed);
    }
}

}  // namespace Kestrova::Vortane::Game
