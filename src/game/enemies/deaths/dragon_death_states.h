#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/pool.h"
#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/deaths/dissolve_death_state.h"
#include "game/enemies/deaths/dragon_view.h"
#include "game/enemies/deaths/fracturing_death_states.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/deaths/shared_summon.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// What every dragon death carries: the spawner that places its dragon by the enemy, and the smoke and shrink with
/// which the dragon leaves.
struct DragonSummons {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("dragonSpawner", &DragonSummons::dragonSpawner)
            .Field("dragonScaleDownDuration", &DragonSummons::dragonScaleDownDuration)
            .Field("dragonDisappearSmoke", &DragonSummons::dragonDisappearSmoke);
    }
    /// A new dragon for the death, removed with the death's step until its attack point, from where it sees itself
    /// away.
    SummonedActor<DragonView> Summon(const EntityEffectsState& death) const;
    /// The dragon's disappear callback; `beforeRemoval` as for `ShrinkAway`.
    std::function<void()> LeaveFor(Engine::Ref<DragonView> dragon, std::function<void()> beforeRemoval = {}) const;

    Engine::Ref<DragonSpawner> dragonSpawner;
    float dragonScaleDownDuration = 0.3F;
    Engine::Template<DespawnParticles> dragonDisappearSmoke;
};

/// A dragon breathes on the dead enemy, each breath throwing the body, and leaves; the enemy then dissolves, and the
/// state completes `deathDelay` after the dissolve. The kinds differ in their breath.
class DragonDissolveDeathState : public DissolveDeathState, public DragonSummons {
public:
    static void Describe(Engine::TypeBuilder<DragonDissolveDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    float deathDelay = 0.2F;
    /// The velocity change that each breath gives the body.
    float pushForce = 15.0F;
    Engine::Template<DespawnParticles> flameFx;

protected:
    /// The breath, at the dragon's attack point while this death is still there.
    virtual void ThrowFlame(const Engine::Ref<DragonView>& dragon) = 0;
    /// Runs just before the dragon's object goes, while this death is still there.
    virtual void BeforeDragonGoes() {}
};

/// A fire dragon breathes on the dead enemy from each of its anchors, each flame throwing the body; its flames go
/// with it.
class BaseDragonDeathState final : public DragonDissolveDeathState {
public:
    static void Describe(Engine::TypeBuilder<BaseDragonDeathState>& type) { type.Base<DragonDissolveDeathState>(); }

    Engine::Task<> Enter() override;

    /// The flames of the current run, handed back before their dragon goes.
    std::vector<Engine::Spawned<DespawnParticles>> flames;

private:
    void ThrowFlame(const Engine::Ref<DragonView>& dragon) override;
    void BeforeDragonGoes() override;
};

/// A poison dragon spits once from its first anchor, throwing the body.
class DragonPoisonDeathState final : public DragonDissolveDeathState {
public:
    static void Describe(Engine::TypeBuilder<DragonPoisonDeathState>& type) { type.Base<DragonDissolveDeathState>(); }

private:
    void ThrowFlame(const Engine::Ref<DragonView>& dragon) override;
};

/// An ice dragon finds the enemy frozen stiff and shatters it at its attack point; the state completes as the body
/// breaks.
class IceDragonDeathState final : public FracturingDeathState, public IceLook, public DragonSummons {
public:
    static void Describe(Engine::TypeBuilder<IceDragonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

private:
    Engine::FireAndForget Fracture();
};

/// A metal dragon turns the enemy to metal, breathes on it early in its attack and breaks it at the attack point.
/// The enemy stays in it for good.
class MetalDragonDeathState final : public FracturingDeathState, public DragonSummons {
public:
    static void Describe(Engine::TypeBuilder<MetalDragonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Effects::DeadState::Exit(); }

    float deathDelay = 0.2F;
    /// Seconds from the start of the attack to the breath; 0 is the next frame.
    float delayBeforeFlame = 0.0F;
    std::shared_ptr<const Engine::Material> metalMaterial;
    Engine::Template<DespawnParticles> flameFx;

private:
    void Freeze() const;
    void ThrowFlame(const Engine::Ref<DragonView>& dragon) const;
};

}  // namespace Kestrova::Vortane::Game
