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
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// A fire dragon breathes on the dead enemy from each of its anchors, each flame throwing the body, and the enemy
/// then dissolves. The state completes a moment after the dissolve.
class BaseDragonDeathState final : public DissolveDeathState {
public:
    static void Describe(Engine::TypeBuilder<BaseDragonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    Engine::Ref<DragonSpawner> dragonSpawner;
    float deathDelay = 0.2F;
    /// The velocity change that each flame gives the body.
    float pushForce = 15.0F;
    float dragonScaleDownDuration = 0.3F;
    Engine::Template<DespawnParticles> flameFx;
    Engine::Template<DespawnParticles> dragonDisappearSmoke;
    /// The flames of the current run, handed back before their dragon goes.
    std::vector<Engine::Spawned<DespawnParticles>> flames;

private:
    void ThrowFlame(const Engine::Ref<DragonView>& dragon);
    /// The dragon's disappear callback: it shrinks away, and the flames of the run go back to the pool first.
    std::function<void()> DestroyDragon(const Engine::Ref<DragonView>& dragon);
};

/// A poison dragon spits once from its first anchor, throwing the body, and the enemy then dissolves. The state
/// completes a moment after the dissolve.
class DragonPoisonDeathState final : public DissolveDeathState {
public:
    static void Describe(Engine::TypeBuilder<DragonPoisonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    Engine::Ref<DragonSpawner> dragonSpawner;
    float deathDelay = 0.2F;
    float pushForce = 15.0F;
    float dragonScaleDownDuration = 0.3F;
    Engine::Template<DespawnParticles> flameFx;
    Engine::Template<DespawnParticles> dragonDisappearSmoke;

private:
    void ThrowFlame(const Engine::Ref<DragonView>& dragon);
};

/// An ice dragon finds the enemy frozen stiff and shatters it at its attack point; the state completes as the body
/// breaks.
class IceDragonDeathState final : public FracturingDeathState, public IceLook {
public:
    static void Describe(Engine::TypeBuilder<IceDragonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    Engine::Ref<DragonSpawner> dragonSpawner;
    float dragonScaleDownDuration = 0.3F;
    Engine::Template<DespawnParticles> dragonDisappearSmoke;

private:
    Engine::FireAndForget Fracture();
};

/// A metal dragon turns the enemy to metal, breathes on it early in its attack and breaks it at the attack point.
/// The enemy stays in it for good.
class MetalDragonDeathState final : public FracturingDeathState {
public:
    static void Describe(Engine::TypeBuilder<MetalDragonDeathState>& type);

    void Initialize(EnemyCharacterView& enemy) override;
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Effects::DeadState::Exit(); }

    Engine::Ref<DragonSpawner> dragonSpawner;
    float deathDelay = 0.2F;
    /// Seconds from the start of the attack to the breath; 0 is the next frame.
    float delayBeforeFlame = 0.0F;
    float dragonScaleDownDuration = 0.3F;
    std::shared_ptr<const Engine::Material> metalMaterial;
    Engine::Template<DespawnParticles> flameFx;
    Engine::Template<DespawnParticles> dragonDisappearSmoke;

private:
    void Freeze() const;
    void ThrowFlame(const Engine::Ref<DragonView>& dragon) const;
};

}  // namespace Kestrova::Vortane::Game
