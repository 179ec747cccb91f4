#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/deaths/shared_range.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

/// Sets a surviving enemy on fire for a while; it keeps walking.
class BurningState final : public EntityEffectsState, public FireLook {
public:
    static void Describe(Engine::TypeBuilder<BurningState>& type);

    Engine::Task<> Enter() override;
    /// Leaves flames and material for the next state to replace.
    Engine::Task<> Exit() override;

    /// Seconds.
    float burnDuration = 3.0F;

private:
    void End();

    Engine::Routine countDownRoutine;
};

/// Slows a surviving enemy to a standstill under frost for a while, and lets it thaw.
class FrozenState final : public EntityEffectsState, public IceLook {
public:
    static void Describe(Engine::TypeBuilder<FrozenState>& type);

    Engine::Task<> Enter() override;
    /// Leaves frost and speed for the next state to replace.
    Engine::Task<> Exit() override;

    /// Seconds.
    float duration = 3.0F;

private:
    void End();

    Engine::Routine countDownRoutine;
};

/// Holds a surviving enemy shaking in a glow of sparks for a while.
class ElectrocutedState final : public EntityEffectsState, public ThunderLook {
public:
    static void Describe(Engine::TypeBuilder<ElectrocutedState>& type);

    Engine::Task<> Enter() override;
    /// Gives back movement, animation and materials at once; the sparks stay.
    Engine::Task<> Exit() override;

    /// Seconds.
    float duration = 3.0F;

private:
    void End();
    /// Back to the run speed its behaviour last asked for, not shaking, with its own materials.
    void Release();

    Engine::Routine countDownRoutine;
};

/// A short shock under frost: sparks and glow, the enemy slowing down inside the frozen overlay.
class ElectrocutedFrozenState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<ElectrocutedFrozenState>& type);

    Engine::Task<> Enter() override;
    /// The whole end: also when it is left early, everything comes off.
    Engine::Task<> Exit() override;

    Engine::Template<Engine::ParticleSystem> electroFxPrefab;
    std::shared_ptr<const Engine::Material> bodyEffectMaterial;
    std::shared_ptr<const Engine::Material> skeletonEffectMaterial;
    /// Seconds.
    float duration = 1.5F;

private:
    void ChangeViewOnEnded();

    Engine::Routine countDownRoutine;
};

/// Sickens a surviving enemy for a while: a look, and a slowdown the deeper the healthier it is.
class PoisonedState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<PoisonedState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    EnemyEffectsSetup effectsSetup;
    /// Seconds of game time.
    float duration = 3.0F;
    /// The moves-speed multiplier with no health left (x) and at full health (y).
    FloatRange slowDownRange{0.3F, 1.0F};

private:
    void End();

    Engine::Routine countDownRoutine;
};

/// Turns a surviving enemy to stone, or gold, for a while: it crawls along under the look.
class StonedState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<StonedState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    /// Seconds.
    float duration = 3.0F;
    /// The moves-speed multiplier while stoned.
    float targetSpeed = 0.25F;
    bool useGoldMeshes = false;
    /// The value the golden overlay is driven to.
    float targetMeshesValue = 1.0F;
    EnemyEffectsSetup effectsSetup;

private:
    void End();

    Engine::Routine countDownRoutine;
};

/// Winds a surviving enemy down toward a standstill over its duration, optionally plays a dazed animation, and lets
/// it speed up again to where it was.
class SlowDownState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<SlowDownState>& type);

    Engine::Task<> Enter() override;
    /// Keeps the speed it reached and the particles.
    Engine::Task<> Exit() override;

    /// Seconds of the ramp.
    float duration = 3.0F;
    bool useAnimations = false;
    /// One of them is played after the ramp.
    std::vector<std::string> targetAnimatorStateNames;
    Engine::Template<Engine::ParticleSystem> headFx;

private:
    Engine::Routine EffectCountDown(float maxTime);
    void ExitState();

    Engine::Routine countDownRoutine;
    float cachedSpeedMultiplier = 0.0F;
    /// The animator state before the chosen one, by its full path hash.
    std::int32_t currentAnimationState = 0;
};

}  // namespace Kestrova::Vortane::Game
