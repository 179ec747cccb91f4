/*
 * Plays two deaths by water: an electric one, with a shock, a dissolve and then a push, and a
 * pushing one, where the throw comes first and the dissolve after a wait. Both begin with the base
 * death entry and keep their own reference to the enemy. Since the enemy can disappear during a
 * wait, that reference is tested again before the enemy or its effects view is used.
 */
#include "game/enemies/deaths/water_death_states.h"

#include "engine/async/waits.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

void WaterElectricDeathState::Describe(Engine::TypeBuilder<WaterElectricDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("drippingEffect", &WaterElectricDeathState::drippingEffect)
        .Field("onWaterElectroDeathEffect", &WaterElectricDeathState::onWaterElectroDeathEffect)
        .Field("dissolve", &WaterElectricDeathState::dissolve)
        .Field("bodyEffectMaterial", &WaterElectricDeathState::bodyEffectMaterial)
        .Field("skeletonMaterial", &WaterElectricDeathState::skeletonMaterial)
        .Field("shockDuration", &WaterElectricDeathState::shockDuration);
}

Task<> WaterElectricDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = *Required(enemy, *this, "characterView").effectsView;
    // The enemy is stopped and set shaking before the look is changed. RemoveAllEffects has to
    // precede the spawning below, or it would take the new drips away.
    enemy->movement->InstantStop();
    enemy->animator->SetIsElectrocuted(true);
    view.RemoveAllEffects();
    view.MaterialsController->ChangeMainMaterialsTo(bodyEffectMaterial);
    // The skeleton material and both particle effects are optional; the body material is applied
    // without a check.
    if (skeletonMaterial) {
        view.SkeletonMaterialsController->ChangeMainMaterialsTo(skeletonMaterial);
    }
    if (drippingEffect) {
        view.SpawnParticles(drippingEffect, *view.HeadParticlesPlaceholder);
        view.SpawnParticles(drippingEffect, *view.LeftElbowParticlesPlaceholder);
        view.SpawnParticles(drippingEffect, *view.RightElbowParticlesPlatPlaceholder);
    }
    if (onWaterElectroDeathEffect) {
        view.SpawnParticles(onWaterElectroDeathEffect, *view.BaseParticlesPlaceholder);
    }
    co_await Engine::Seconds(shockDuration);
    // The view reference belongs to the enemy, so it must not be touched once the enemy is gone.
    if (!enemy) {
        co_return;
    }
    view.MaterialsController->ChangeMainMaterialsTo(dissolve);
    if (view.EmotionView) {
        view.EmotionView->SetDead();
    }
    // Awaited, so the push comes only after the dissolve has reached its maximum; hence the second
    // test of the enemy.
    co_await view.DissolveController->ChangeToMax();
    if (!enemy) {
        co_return;
    }
    // The shaking is switched off before the body is handed to the ragdoll.
    enemy->animator->SetIsElectrocuted(false);
    view.RemoveAllParticles();
    enemy->ragdoll->Push(enemy->GetBounds().centre, {0.0F, 0.0F, -1.0F}, 10.0F);
}

void WaterPushingDeathState::Describe(Engine::TypeBuilder<WaterPushingDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("onEnemyDeathDissolve", &WaterPushingDeathState::onEnemyDeathDissolve)
        .Field("pushForce", &WaterPushingDeathState::pushForce)
        .Field("upPushCoeff", &WaterPushingDeathState::upPushCoeff)
        .Field("forwardPushCoeff", &WaterPushingDeathState::forwardPushCoeff)
        .Field("waitAfterDissolving", &WaterPushingDeathState::waitAfterDissolving);
}

// Uses the state's own transform, so it turns with the enemy. The result is not normalised: with
// an up coefficient of 1 and a forward one of 2, an upright enemy facing +Z gives (0, 1, -2). With
// both at their default of 0 it is the zero vector.
Engine::Vector3 WaterPushingDeathState::PushDirection() const {
    const Engine::Transform& own = GetTransform();
    return own.GetUp() * upPushCoeff - own.GetForward() * forwardPushCoeff;
}

Task<> WaterPushingDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = *Required(enemy, *this, "characterView").effectsView;
    // Thrown before the first wait, so the body is already flying while waitAfterDissolving
    // passes.
    enemy->ragdoll->Push(enemy->GetBounds().centre, PushDirection(), pushForce);
    view.MaterialsController->ChangeMainMaterialsTo(onEnemyDeathDissolve);
    co_await Engine::Seconds(waitAfterDissolving);
    if (enemy) {
        // Not awaited: Enter finishes as the dissolve begins, whereas the electric death waits for
        // its dissolve.
        view.DissolveController->ChangeToMax();
    }
}

}  // namespace Kestrova::Vortane::Game
