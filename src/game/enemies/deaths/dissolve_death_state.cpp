/*
 * Plays an enemy's death as one coroutine: particles and material swaps at once, then an optional
 * animation, a ragdoll push along the killing hit and an optional dissolve. The enemy may vanish
 * during any wait, so it is looked up again before the next stage uses it. The sequence is kept
 * apart from Enter so that derived states can wrap it, and nothing here marks the death completed;
 * a derived state that needs that sets it itself.
 */
#include "game/enemies/deaths/dissolve_death_state.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/utils/tools.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/death_steps.h"
#include "game/enemies/deaths/lethal_hit_push.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/particles_placeholder.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

namespace {

/// What is left of a dissolved body draws nothing, so nothing of it may stop a shot or a tap either, and its bones
/// stop falling where they lie.
void SettleDissolvedBody(EnemyCharacterView& enemy) {
    // Kinematic bodies hold their place without colliders; bones still simulated would drop
    // through the ground after the next loop.
    for (Engine::Rigidbody* body : enemy.GetObject().GetComponentsInChildren<Engine::Rigidbody>(true)) {
        body->SetKinematic(true);
    }
    for (Engine::Collider* collider : enemy.GetObject().GetComponentsInChildren<Engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
}

}  // namespace

void DissolveDeathState::Describe(Engine::TypeBuilder<DissolveDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("targetMainMaterial", &DissolveDeathState::targetMainMaterial)
        .Field("targetSkeletonMaterial", &DissolveDeathState::targetSkeletonMaterial)
        .Field("shouldersFx", &DissolveDeathState::shouldersFx)
        .Field("headFx", &DissolveDeathState::headFx)
        .Field("bodyFx", &DissolveDeathState::bodyFx)
        .Field("applyRagdoll", &DissolveDeathState::applyRagdoll)
        .Field("ragdollForce", &DissolveDeathState::ragdollForce)
        .Field("ragdollDelay", &DissolveDeathState::ragdollDelay)
        .Field("lerpRagdollForceDirection", &DissolveDeathState::lerpRagdollForceDirection)
        .Field("lerpDirection", &DissolveDeathState::lerpDirection)
        .Field("lerpValue", &DissolveDeathState::lerpValue)
        .Field("useAnimations", &DissolveDeathState::useAnimations)
        .Field("targetAnimatorStateNames", &DissolveDeathState::targetAnimatorStateNames)
        .Field("useDissolve", &DissolveDeathState::useDissolve);
}

Task<> DissolveDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PerformSequentialTransitionView();
}

Task<> DissolveDeathState::PerformSequentialTransitionView() {
    // A missing enemy is an error here, while later on it only ends the sequence. The reference is
    // kept across the waits below, so it may be used again only after a check that the enemy is
    // still there.
    EnemyEffectsView& view = *Required(characterView, *this, "characterView").effectsView;
    SpawnBodyParticles(view, shouldersFx, headFx, bodyFx);
    if (targetMainMaterial) {
        view.MaterialsController->ChangeMainMaterialsTo(targetMainMaterial);
    }
    if (targetSkeletonMaterial) {
        view.SkeletonMaterialsController->ChangeMainMaterialsTo(targetSkeletonMaterial);
    }
    // A false result ends the whole sequence, with neither push nor dissolve.
    if (useAnimations && !co_await PlayDeathAnimation(characterView, targetAnimatorStateNames)) {
        co_return;
    }
    co_await PushAlongLethalHit();
    // The push may have waited, so the enemy is checked before `view` is touched again. Without
    // `useDissolve` the body keeps its particles and colliders.
    if (!characterView || !useDissolve) {
        co_return;
    }
    co_await view.DissolveController->ChangeToMax();
    // The dissolve takes time, so both views are fetched afresh. Settling waits until now because
    // a body still visible should still stop shots.
    if (EnemyEffectsView* still = EffectsView()) {
        still->RemoveAllParticles();
    }
    if (EnemyCharacterView* enemy = CharacterView()) {
        SettleDissolvedBody(*enemy);
    }
}

// Dereferences the enemy unchecked, so the caller must know that it is there. `ragdollDelay`
// counts only after a push: at its default the dissolve starts half a second later, but with
// `applyRagdoll` off this returns without waiting.
Task<> DissolveDeathState::PushAlongLethalHit() {
    EnemyCharacterView& enemy = *characterView;
    LethalHitPush push = FindLethalHitPush(enemy);
    if (lerpRagdollForceDirection) {
        push.direction = BendPushDirection(push.direction, lerpDirection, lerpValue);
    }
    if (applyRagdoll) {
        enemy.ragdoll->Push(push.point, push.direction, ragdollForce);
        co_await Engine::Seconds(ragdollDelay);
    }
}

}  // namespace Kestrova::Vortane::Game
