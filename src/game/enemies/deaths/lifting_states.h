#pragma once

#include <vector>

#include "engine/assets/pool.h"
#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// What both lifts share: the rise, the spin and the lift effect under the enemy.
struct Lift {
    Lift() = default;
    Lift(const Lift&) = delete;
    Lift& operator=(const Lift&) = delete;
    /// The lift effects lie outside the enemy: they stop with the state, also when its level goes mid-lift.
    ~Lift() { StopLiftEffects(); }

    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("liftingFxPrefab", &Lift::liftingFxPrefab)
            .Field("riseDuration", &Lift::riseDuration)
            .Field("risingEase", &Lift::risingEase)
            .Field("fxScaleDuration", &Lift::fxScaleDuration)
            .Field("floatingDuration", &Lift::floatingDuration)
            .Field("floatingHeight", &Lift::floatingHeight)
            .Field("secondsPerRotation", &Lift::secondsPerRotation);
    }

    /// Turns the enemy about world up without end, the more the less health it has: a whole turn per period at none.
    void StartSpin(Engine::Transform& enemy, float normalizedHealth);
    void StopSpin() { rotationTween.Kill(); }
    /// One lift effect under the start position, growing from nothing to its own scale; kept in `fxInstances`.
    Engine::Transform* SpawnLiftEffect();
    void StopLiftEffects();

    Engine::Template<DespawnParticles> liftingFxPrefab;
    /// Seconds.
    float riseDuration = 1.0F;
    Engine::Ease risingEase = Engine::Ease::OutQuad;
    /// Seconds for the lift effect to grow.
    float fxScaleDuration = 0.5F;
    /// Seconds at the top.
    float floatingDuration = 3.0F;
    /// World units above the start.
    float floatingHeight = 3.0F;
    float secondsPerRotation = 0.8F;

    std::vector<Engine::Spawned<DespawnParticles>> fxInstances;
    Engine::Routine countDownRoutine;
    Engine::Tween rotationTween;
    Engine::Tween riseTween;
    Engine::Vector3 initialPosition{0.0F};
};

/// Raises a surviving enemy, spins it as it floats, and lets it fall back where it stood.
class LiftingState : public EntityEffectsState, public Lift {
public:
    static void Describe(Engine::TypeBuilder<LiftingState>& type);

    Engine::Task<> Enter() override;
    /// Always plays the fall back to the start, then takes the effect off.
    Engine::Task<> Exit() override;

    /// Seconds.
    float fallDuration = 0.5F;
    Engine::Ease fallEase = Engine::Ease::InQuad;

protected:
    virtual void StartEffect() { SetCompleted(false); }
    virtual void CompleteEffect();

private:
    Engine::Routine LiftingRoutine(Engine::Vector3 targetPosition);
    Engine::Task<> Fall(float duration);
};

class FireLiftingState final : public LiftingState, public FireLook {
public:
    static void Describe(Engine::TypeBuilder<FireLiftingState>& type);

protected:
    void StartEffect() override;
};

class IceLiftingState final : public LiftingState, public IceLook {
public:
    static void Describe(Engine::TypeBuilder<IceLiftingState>& type);

protected:
    void StartEffect() override;
    void CompleteEffect() override;
};

class ThunderLiftingState final : public LiftingState, public ThunderLook {
public:
    static void Describe(Engine::TypeBuilder<ThunderLiftingState>& type);

protected:
    void StartEffect() override;
    void CompleteEffect() override;
};

/// Raises a dead enemy spinning, and ends it at the top: by default the body breaks and its ragdoll goes limp.
class LiftingDeathState : public Effects::DeadState, public Lift {
public:
    static void Describe(Engine::TypeBuilder<LiftingDeathState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    /// Seconds from the death point to the end.
    float completionDuration = 0.5F;
    Engine::Ease completionEase = Engine::Ease::InQuad;

protected:
    virtual void StartEffect();
    virtual void OnDeathPoint();
    virtual void CompleteEffect();
    /// Breaks every active part of the body where the enemy is, with no push of its own.
    void Fracture();

private:
    Engine::Routine LiftingRoutine(Engine::Vector3 targetPosition);
};

class FireLiftingDeathState final : public LiftingDeathState, public FireLook {
public:
    static void Describe(Engine::TypeBuilder<FireLiftingDeathState>& type);

protected:
    void StartEffect() override;
};

class IceLiftingDeathState final : public LiftingDeathState, public IceLook {
public:
    static void Describe(Engine::TypeBuilder<IceLiftingDeathState>& type);

protected:
    void StartEffect() override;
    void CompleteEffect() override;
};

/// Burns a dead enemy at the top of its lift until it goes up in smoke.
class LavaLiftingDeathState final : public LiftingDeathState, public FireLook {
public:
    static void Describe(Engine::TypeBuilder<LavaLiftingDeathState>& type);

    Engine::Template<DespawnParticles> smokeFx;

protected:
    void StartEffect() override;
    void OnDeathPoint() override;
};

/// Shocks a dead enemy at the top of its lift and flings its ragdoll straight up.
class ThunderLiftingDeathState final : public LiftingDeathState, public ThunderLook {
public:
    static void Describe(Engine::TypeBuilder<ThunderLiftingDeathState>& type);

    float pushForce = 60.0F;

protected:
    void StartEffect() override;
    void OnDeathPoint() override;
    void CompleteEffect() override;
};

/// Carries a dead enemy up in a whirl and blows its ragdoll off to one side.
class BlackholeWindLiftingDeathState final : public LiftingDeathState {
public:
    static void Describe(Engine::TypeBuilder<BlackholeWindLiftingDeathState>& type);

    float pushForce = 0.0F;

protected:
    void OnDeathPoint() override;
};

}  // namespace Kestrova::Vortane::Game
