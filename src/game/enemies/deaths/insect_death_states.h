#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// An insect death that carries the covered body up into the air and lets it fall from there as a ragdoll. The
/// enemy stays in it for good.
class RisingInsectsDeathState : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<RisingInsectsDeathState>& type);

    /// The dead face and the cleared completion, then the whole sequence.
    Engine::Task<> Enter() override;

    Engine::Template<Engine::ParticleSystem> shouldersFx;
    Engine::Template<Engine::ParticleSystem> headFx;
    Engine::Template<Engine::ParticleSystem> bodyFx;
    /// Where the rise ends; required.
    Engine::Template<DespawnParticles> riseEndFx;
    std::shared_ptr<const Engine::Material> endMainMaterial;
    std::shared_ptr<const Engine::Material> endSkeletonMaterial;
    bool useAnimations = false;
    /// One of them is played at random; at least one when `useAnimations` is set.
    std::vector<std::string> targetAnimatorStateNames;
    float riseHeight = 3.0F;
    /// The largest angle of the rise from the vertical, in degrees.
    float riseAngleDeviation = 25.0F;
    float riseDuration = 1.0F;

protected:
    /// The death clip's length is divided by this before the rise.
    virtual float AnimationWaitDivisor() const = 0;
    /// The sequence, without the face; it ends quietly where the enemy is gone.
    Engine::Task<> PerformSequentialTransitionView();
};

/// The burning swarm: the body rises once its death clip has played through.
class FireInsectsDeathState final : public RisingInsectsDeathState {
public:
    static void Describe(Engine::TypeBuilder<FireInsectsDeathState>& type) { type.Base<RisingInsectsDeathState>(); }

protected:
    float AnimationWaitDivisor() const override { return 1.0F; }
};

/// The wind swarm: the body rises when two thirds of its death clip have played.
class WindInsectsDeathState final : public RisingInsectsDeathState {
public:
    static void Describe(Engine::TypeBuilder<WindInsectsDeathState>& type) { type.Base<RisingInsectsDeathState>(); }

protected:
    float AnimationWaitDivisor() const override { return 1.5F; }
};

/// The eating swarm: the covered body takes the swarm's materials and starts dissolving at once, and collapses
/// where it stands after its death clip. The enemy stays in it for good.
class DissolvingInsectsDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<DissolvingInsectsDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<Engine::ParticleSystem> shouldersFx;
    Engine::Template<Engine::ParticleSystem> headFx;
    Engine::Template<Engine::ParticleSystem> bodyFx;
    /// Where the body collapses; required.
    Engine::Template<DespawnParticles> endFx;
    std::shared_ptr<const Engine::Material> mainMaterial;
    std::shared_ptr<const Engine::Material> endSkeletonMaterial;
    bool useAnimations = false;
    std::vector<std::string> targetAnimatorStateNames;

private:
    Engine::Task<> PerformSequentialTransitionView();
};

}  // namespace Kestrova::Vortane::Game
