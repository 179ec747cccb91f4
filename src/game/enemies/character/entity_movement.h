#pragma once

#include <cstdint>

#include "engine/async/task.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Kestrova::Vortane::Game {

class IEntityMovementAnimator;

/// Carries an enemy straight ahead along the ground. Its speed is the top speed, capped by the speed binder, times
/// a run speed from 0 to 1 that the behaviour states ease up and down, times a multiplier of both movement and
/// animation that effects ease down to freeze, stun or stop it. Every change is animated.
class EntityMovement final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EntityMovement>& type);

    /// Below this a top speed counts as standing, and the run speed reads 0.
    static constexpr float Tolerance = 0.001F;

    Engine::Task<> Move() { return ChangeMovementSpeedTo(1.0F); }
    Engine::Task<> Stop() { return ChangeMovementSpeedTo(0.0F); }
    /// Rises by the acceleration time and ease, falls by the slow-down ones.
    Engine::Task<> ChangeMovementSpeedTo(float target);
    /// Stops a running change where it is, and takes |target - current| x `fullChangeTime` seconds.
    Engine::Task<> ChangeRunSpeedTo(float target, float fullChangeTime, Engine::Ease ease);
    void InstantMove() { InstantChangeMovementSpeedTo(1.0F); }
    void InstantStop() { InstantChangeMovementSpeedTo(0.0F); }
    void InstantChangeMovementSpeedTo(float normalizedSpeed);
    /// Jumps to the run speed that the behaviour last asked for, after an effect held the enemy still.
    void InstantResumeRequestedSpeed() { InstantChangeMovementSpeedTo(requestedNormalizedSpeed); }

    Engine::Task<> ChangeMovesSpeedMultiplierTo(float target);
    Engine::Task<> ChangeMovesSpeedMultiplierTo(float target, float fullChangeTime, Engine::Ease ease);
    void InstantChangeMovesSpeedMultiplierTo(float target);

    /// 0 while the top speed is about 0.
    float CurrentNormalizedSpeed() const;
    float GetBaseMovesSpeedMultiplier() const { return baseMovesSpeedMultiplier; }
    void SetBaseMovesSpeedMultiplier(float value);
    float GetMovesSpeedMultiplier() const { return movesSpeedMultiplier; }
    void SetMovesSpeedMultiplier(float value);
    /// Units per second, worked out once a frame.
    float CurrentSpeed();
    /// Writes the animation's speed and run speed.
    void UpdateViewSpeed();

    Engine::Ref<Engine::Transform> animatorObject;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
    float movesIncreasingSpeedTime = 3.0F;
    Engine::Ease movesAccelerationEase = Engine::Ease::InQuad;
    float movesSlowDownSpeedTime = 1.0F;
    Engine::Ease movesSlowDownEase = Engine::Ease::OutQuad;
    /// Units per second.
    float maxSpeed = 1.0F;
    /// The cap that the speed binder sets; from 0 to 2.
    float maxSpeedMultiplier = 1.0F;
    float accelerationTime = 3.0F;
    Engine::Ease accelerationEase = Engine::Ease::InQuad;
    float slowDownTime = 1.0F;
    Engine::Ease slowDownEase = Engine::Ease::OutQuad;

protected:
    void Created() override;
    void Update() override;

private:
    bool IsStanding() const { return maxSpeed * maxSpeedMultiplier <= Tolerance; }

    IEntityMovementAnimator* animator = nullptr;
    float currentNormalizedSpeed = 0.0F;
    /// The end of the last animated change of the run speed.
    float requestedNormalizedSpeed = 0.0F;
    float baseMovesSpeedMultiplier = 1.0F;
    float movesSpeedMultiplier = 1.0F;
    std::int64_t lastSpeedUpdateFrame = -1;
    float cachedCurrentSpeed = 0.0F;
    Engine::Tween movesSpeedChangeTween;
    Engine::Tween speedRunChangeTween;
};

}  // namespace Kestrova::Vortane::Game
