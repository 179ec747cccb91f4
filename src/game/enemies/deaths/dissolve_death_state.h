#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

/// The general death of an enemy: particles at its shoulders, head and body, death materials, an optional death
/// animation, the body thrown along the killing hit, and at last the body dissolved. The enemy stays in it for good.
/// Nothing is put back: the dissolved body stays in the scene, drawing nothing, with its colliders off.
class DissolveDeathState : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<DissolveDeathState>& type);

    /// The dead face and the cleared completion, then the whole sequence.
    Engine::Task<> Enter() override;

    std::shared_ptr<const Engine::Material> targetMainMaterial;
    std::shared_ptr<const Engine::Material> targetSkeletonMaterial;
    Engine::Template<Engine::ParticleSystem> shouldersFx;
    Engine::Template<Engine::ParticleSystem> headFx;
    Engine::Template<Engine::ParticleSystem> bodyFx;
    bool applyRagdoll = false;
    float ragdollForce = 30.0F;
    /// Seconds after the push before the body dissolves.
    float ragdollDelay = 0.5F;
    bool lerpRagdollForceDirection = false;
    Engine::Vector3 lerpDirection{0.0F, 1.0F, 0.0F};
    /// How far the push direction bends toward `lerpDirection`, from 0 to 1.
    float lerpValue = 0.0F;
    bool useAnimations = false;
    /// One of them is played at random.
    std::vector<std::string> targetAnimatorStateNames;
    bool useDissolve = false;

protected:
    /// The death sequence, without the face and without touching the completion. It ends quietly where the enemy is
    /// gone.
    Engine::Task<> PerformSequentialTransitionView();
    /// Throws the ragdoll from the lethal hit, when `applyRagdoll` is set, and waits `ragdollDelay`.
    Engine::Task<> PushAlongLethalHit();
};

}  // namespace Kestrova::Vortane::Game
