#pragma once

#include <memory>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/player/effects/despawn_particles.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EntityAffectsTarget;

/// A death look on an enemy's behaviour machine: the body shrinks to nothing and vanishes in a puff. The machine
/// goes on to the end state while it shrinks.
class DeathAtomicTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathAtomicTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    Engine::Template<DespawnParticles> disappearFx;
    float timeToDie = 0.0F;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;
};

/// A death look: the body swells, then sways and floats away, and is switched off at the top.
class DeathBalloonTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathBalloonTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    float scaleTime = 0.0F;
    float scaleAmount = 0.0F;
    float flyTime = 0.0F;
    float flyHeight = 0.0F;
    float shakeStrength = 0.0F;
    /// How many sways the flight makes; at least 1.
    int shakeAmount = 0;
    Engine::Template<DespawnParticles> smokeFx;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;

private:
    void Fly(Engine::Ref<EnemyCharacterView> enemy);
};

/// A death look: particles and materials on the body, an optional push along the killing hit and an optional
/// dissolve, after which the looks are taken off again.
class DeathDissolveTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathDissolveTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    Engine::Ref<EntityAffectsTarget> characterAffectTarget;
    std::shared_ptr<const Engine::Material> targetMainMaterial;
    std::shared_ptr<const Engine::Material> targetSkeletonMaterial;
    Engine::Template<Engine::ParticleSystem> shouldersFx;
    Engine::Template<Engine::ParticleSystem> headFx;
    Engine::Template<Engine::ParticleSystem> bodyFx;
    bool applyRagdoll = false;
    float ragdollForce = 0.0F;
    float ragdollDelay = 0.5F;
    bool useDissolve = false;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;
};

/// A death look: an optional push along the killing hit, then the body shatters part by part.
class DeathFracturingTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathFracturingTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    Engine::Ref<EntityAffectsTarget> characterAffectTarget;
    bool applyRagdoll = false;
    float ragdollForce = 0.0F;
    float ragdollDelay = 0.5F;
    bool applyFracture = true;
    std::shared_ptr<const Engine::Material> customMainMaterial;
    /// The cut faces; the body's current material when empty.
    std::shared_ptr<const Engine::Material> customInsideMaterial;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;
};

/// A death look: a burst of snow, then the body vanishes after a while or shatters part by part.
class DeathSnowTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathSnowTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    Engine::Template<DespawnParticles> snowFx;
    float delayBeforeDisappearing = 0.0F;
    bool applyFracture = false;
    std::shared_ptr<const Engine::Material> customMainMaterial;
    std::shared_ptr<const Engine::Material> customInsideMaterial;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;
};

/// A death of the slicing weapons, whose cut is made by the weapon itself: the transition adds no look, and its
/// fields are carried for the weapon's templates.
class DeathSlicingTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<DeathSlicingTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;
    Engine::Ref<EntityAffectsTarget> characterAffectTarget;
    std::shared_ptr<const Engine::Material> customMainMaterial;
    std::shared_ptr<const Engine::Material> customInsideMaterial;
};

}  // namespace Kestrova::Vortane::Game
