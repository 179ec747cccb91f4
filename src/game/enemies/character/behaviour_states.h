#pragma once

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/type_builder.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EntityAttackSelector;

// The enemy's behaviour states. Each sits on its own object under the enemy and runs only while the behaviour
// machine shows it; the template's transitions say which follows which.

/// The base of the behaviour states: the enemy they drive.
class StandardEnemyState : public Toolkit::State {
public:
    static void Describe(Engine::TypeBuilder<StandardEnemyState>& type) {
        type.Base<Toolkit::State>().Field("characterView", &StandardEnemyState::characterView);
    }

    EnemyCharacterView* CharacterView() const { return characterView.Get(); }

    Engine::Ref<EnemyCharacterView> characterView;
};

/// An enemy placed in the level and not yet started: it stops, and after a frame sleeps as a baked copy with its
/// animator off, until it leaves the state.
class InitialState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<InitialState>& type) { type.Base<StandardEnemyState>(); }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;
};

/// Stands still.
class IdleState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<IdleState>& type) { type.Base<StandardEnemyState>(); }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }
};

/// Runs to where the chosen attack is made from, turning toward it no faster than it runs; completes on arrival.
/// Without a target it neither turns nor arrives.
class SeekingState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<SeekingState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    float attackDistanceTolerance = 0.5F;
    Engine::Ref<EntityAttackSelector> attackSelector;
    /// Degrees per second at full run.
    float rotationSpeed = 360.0F;

protected:
    void Update() override;
};

/// Hovers about where it was entered, facing its target, for a while.
class FlyingAroundState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<FlyingAroundState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    /// Seconds.
    float flyingDuration = 2.0F;
    /// The share by which the duration varies either way.
    float flyingDurationRandom = 0.1F;
    Engine::Vector3 moveHalfExtents{1.0F, 0.3F, 1.0F};
    /// Units per second.
    float moveSpeed = 1.0F;

private:
    Engine::Routine Fly();
    Engine::Vector3 PickTarget() const;

    Engine::Vector3 initialPosition{0.0F};
    Engine::Routine flight;
};

/// Lying dead: the moves-speed multiplier falls to 0, which stops both the movement and the clips.
class DeadState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<DeadState>& type) { type.Base<StandardEnemyState>(); }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }
};

}  // namespace Kestrova::Vortane::Game
