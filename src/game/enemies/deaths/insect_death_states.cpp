/*
 * Plays two deaths of an insect-covered enemy as a single awaited sequence, started by `Enter`
 * after the base dead state has been entered. Both put the swarm's particles on the body, may play
 * a death clip, clear the particles and hand the body to its ragdoll. The rising death changes
 * materials only at the top of its climb, while the dissolving one changes them before the clip.
 */
#include "game/enemies/deaths/insect_death_states.h"

#include "engine/tween/tween.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/death_steps.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void RisingInsectsDeathState::Describe(Engine::TypeBuilder<RisingInsectsDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("shouldersFx", &RisingInsectsDeathState::shouldersFx)
        .Field("headFx", &RisingInsectsDeathState::headFx)
        .Field("bodyFx", &RisingInsectsDeathState::bodyFx)
        .Field("riseEndFx", &RisingInsectsDeathState::riseEndFx)
        .Field("endMainMaterial", &RisingInsectsDeathState::endMainMaterial)
        .Field("endSkeletonMaterial", &RisingInsectsDeathState::endSkeletonMaterial)
        .Field("useAnimations", &RisingInsectsDeathState::useAnimations)
        .Field("targetAnimatorStateNames", &RisingInsectsDeathState::targetAnimatorStateNames)
        .Field("riseHeight", &RisingInsectsDeathState::riseHeight)
        .Field("riseAngleDeviation", &RisingInsectsDeathState::riseAngleDeviation)
        .Field("riseDuration", &RisingInsectsDeathState::riseDuration);
}

Task<> RisingInsectsDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PerformSequentialTransitionView();
}

Task<> RisingInsectsDeathState::PerformSequentialTransitionView() {
    // A local reference that can be tested after a wait. `view` below is a plain C++ reference
    // into the enemy, so it may be used only while `enemy` still holds.
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = *Required(enemy, *this, "characterView").effectsView;
    SpawnBodyParticles(view, shouldersFx, headFx, bodyFx);
    // With a divisor of 1.5, a clip of 3 seconds holds the sequence for 2. A false result ends it
    // here, before the enemy is touched again.
    if (useAnimations && !co_await PlayDeathAnimation(enemy, targetAnimatorStateNames, AnimationWaitDivisor())) {
        co_return;
    }
    Engine::Random& random = Toolkit::ViewRandom();
    Vector3 rise{0.0F, riseHeight, 0.0F};
    // The tilt has to come before the turn about the vertical, which would leave an upright vector
    // unchanged. At a height of 3 and a tilt of 25 degrees, the body climbs about 2.7 and drifts
    // about 1.3 sideways, in a random compass direction.
    rise = Engine::AngleAxis(random.Range(0.0F, riseAngleDeviation), Engine::Vector3Right()) * rise;
    rise = Engine::AngleAxis(random.Range(0.0F, 360.0F), {0.0F, 1.0F, 0.0F}) * rise;
    Engine::Transform& root = enemy->GetTransform();
    const Vector3 target = root.GetPosition() + rise;
    co_await Engine::Tween::Move(root, target, riseDuration);
    // The enemy may have gone during the move, and `view` with it.
    if (!enemy) {
        co_return;
    }
    view.RemoveAllParticles();
    SpawnPooledEffect(riseEndFx, target);
    // An unset material leaves the current one in place; the same holds for the skeleton.
    if (endMainMaterial) {
        view.MaterialsController->ChangeMainMaterialsTo(endMainMaterial);
    }
    if (endSkeletonMaterial) {
        view.SkeletonMaterialsController->ChangeMainMaterialsTo(endSkeletonMaterial);
    }
    enemy->ragdoll->Push(target, {0.0F, 1.0F, 0.0F}, 1.0F);
}

void DissolvingInsectsDeathState::Describe(Engine::TypeBuilder<DissolvingInsectsDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("shouldersFx", &DissolvingInsectsDeathState::shouldersFx)
        .Field("headFx", &DissolvingInsectsDeathState::headFx)
        .Field("bodyFx", &DissolvingInsectsDeathState::bodyFx)
        .Field("endFx", &DissolvingInsectsDeathState::endFx)
        .Field("mainMaterial", &DissolvingInsectsDeathState::mainMaterial)
        .Field("endSkeletonMaterial", &DissolvingInsectsDeathState::endSkeletonMaterial)
        .Field("useAnimations", &DissolvingInsectsDeathState::useAnimations)
        .Field("targetAnimatorStateNames", &DissolvingInsectsDeathState::targetAnimatorStateNames);
}

Task<> DissolvingInsectsDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PerformSequentialTransitionView();
}

Task<> DissolvingInsectsDeathState::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = *Required(enemy, *this, "characterView").effectsView;
    SpawnBodyParticles(view, shouldersFx, headFx, bodyFx);
    if (mainMaterial) {
        view.MaterialsController->ChangeMainMaterialsTo(mainMaterial);
    }
    // The dissolve is started, not awaited, so it runs on under the death clip.
    view.DissolveController->ChangeToMax();
    if (endSkeletonMaterial) {
        view.SkeletonMaterialsController->ChangeMainMaterialsTo(endSkeletonMaterial);
    }
    if (useAnimations && !co_await PlayDeathAnimation(enemy, targetAnimatorStateNames)) {
        co_return;
    }
    view.RemoveAllParticles();
    // Read after the clip, so that the push and the end effect share the place where the enemy
    // stands by then.
    const Vector3 position = enemy->GetTransform().GetPosition();
    enemy->ragdoll->Push(position, {0.0F, 0.0F, 1.0F}, 1.0F);
    SpawnPooledEffect(endFx, position);
}

}  // namespace Kestrova::Vortane::Game
