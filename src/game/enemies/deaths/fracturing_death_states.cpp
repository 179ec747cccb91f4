/*
 * Drives deaths that end in the body shattering. Enter waits for the base dead state, then for
 * PrepareModel, the step that the gold, fire, ice and thunder variants replace, and then runs the
 * push and the fracture. Since the enemy can disappear during a wait, CharacterView() is tested
 * again after PrepareModel, after the ragdoll delay and after the breaks have been polled. The
 * last act is to switch the enemy's object off, once every part's break task is complete.
 */
#include "game/enemies/deaths/fracturing_death_states.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "framework/tools/extensions.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/deaths/fracture_part.h"
#include "game/enemies/deaths/lethal_hit_push.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void FracturingDeathState::Describe(Engine::TypeBuilder<FracturingDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("applyRagdoll", &FracturingDeathState::applyRagdoll)
        .Field("ragdollForce", &FracturingDeathState::ragdollForce)
        .Field("ragdollDelay", &FracturingDeathState::ragdollDelay)
        .Field("lerpRagdollForceDirection", &FracturingDeathState::lerpRagdollForceDirection)
        .Field("lerpDirection", &FracturingDeathState::lerpDirection)
        .Field("lerpValue", &FracturingDeathState::lerpValue)
        .Field("applyFracture", &FracturingDeathState::applyFracture)
        .Field("fractureForce", &FracturingDeathState::fractureForce)
        .Field("customMainMaterial", &FracturingDeathState::customMainMaterial)
        .Field("customInsideMaterial", &FracturingDeathState::customInsideMaterial)
        .Field("particlesPrefab", &FracturingDeathState::particlesPrefab);
}

Task<> FracturingDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PrepareModel();
    if (CharacterView() == nullptr) {
        co_return;
    }
    co_await PerformSequentialTransitionView();
}

Task<> FracturingDeathState::PerformSequentialTransitionView() {
    EnemyCharacterView& enemy = *CharacterView();
    if (particlesPrefab) {
        SpawnPooledEffect(particlesPrefab, enemy.GetTransform().GetPosition());
    }
    LethalHitPush push = FindLethalHitPush(enemy);
    if (lerpRagdollForceDirection) {
        // Only the direction is bent; the hit point stays, and serves both the push and the
        // fracture.
        push.direction = BendPushDirection(push.direction, lerpDirection, lerpValue);
    }
    if (applyRagdoll) {
        enemy.ragdoll->Push(push.point, push.direction, ragdollForce);
        co_await Engine::Seconds(ragdollDelay);
        if (CharacterView() == nullptr) {
            co_return;
        }
    }
    if (applyFracture) {
        // The point was found before the delay and is a fixed place in the world, so it does not
        // follow the body as the push carries it off.
        Fracture(push.point);
    }
}

void FracturingDeathState::Fracture(Vector3 position) {
    EnemyCharacterView& enemy = *CharacterView();
    const std::vector<FracturePart*> parts = GetFractureParts(*enemy.effectsView);
    if (customMainMaterial) {
        enemy.effectsView->MaterialsController->ChangeMainMaterialsTo(customMainMaterial);
        for (FracturePart* part : parts) {
            part->SetMainMaterial(customMainMaterial);
        }
    }
    std::vector<Task<>> breaks;
    for (FracturePart* part : parts) {
        // Done before the break, because the pieces would otherwise be hidden along with the enemy
        // when its object is switched off.
        part->SetParent(enemy.GetTransform().GetParent());
        if (customInsideMaterial) {
            part->SetInsideMaterial(customInsideMaterial);
        }
        // Each part expects the point in its own space: for an unrotated, unscaled part at (2, 0,
        // 0), a hit at (3, 1, 0) becomes (1, 1, 0).
        breaks.push_back(part->Fracture(part->GetTransform().InverseTransformPoint(position), fractureForce));
    }
    // Checked at once first: a break that completes within its call may have hidden this state with the body.
    if (AllBroken(breaks)) {
        enemy.GetObject().SetActive(false);
        return;
    }
    (void)SwitchOffWhenBroken(std::move(breaks));
}

// True for an empty list too, so an enemy with no active parts is switched off at once.
bool FracturingDeathState::AllBroken(const std::vector<Task<>>& breaks) {
    return std::ranges::all_of(breaks, [](const Task<>& broken) { return broken.IsCompleted(); });
}

// Takes the tasks by value, so the routine owns them after Fracture has returned. It looks once a
// frame until all are complete.
Engine::Routine FracturingDeathState::SwitchOffWhenBroken(std::vector<Task<>> breaks) {
    while (!AllBroken(breaks)) {
        co_await Engine::NextFrame();
    }
    if (EnemyCharacterView* enemy = CharacterView()) {
        enemy->GetObject().SetActive(false);
    }
}

void GoldFracturingDeathState::Describe(Engine::TypeBuilder<GoldFracturingDeathState>& type) {
    type.Base<FracturingDeathState>().Field("effectsSetup", &GoldFracturingDeathState::effectsSetup);
}

Task<> GoldFracturingDeathState::PrepareModel() {
    EnemyCharacterView& enemy = *CharacterView();
    enemy.effectsView->ApplyEffectsSetup(effectsSetup);
    enemy.movement->InstantChangeMovesSpeedMultiplierTo(0.0F);
    if (Toolkit::MaterialParameterController* gold = SelectedOverlay(enemy.effectsView->GoldenMeshesController)) {
        // Waited for, so the break starts with the gold at its maximum; with no overlay selected
        // there is no wait.
        co_await gold->ChangeToMax();
    }
    if (EnemyEffectsView* view = EffectsView()) {
        view->RemoveAllParticles();
    }
}

void FirePushingDeathState::Describe(Engine::TypeBuilder<FirePushingDeathState>& type) {
    type.Base<FracturingDeathState>();
    FireLook::DescribeOn(type);
}

// Returns an already completed task, so Enter goes on to the push without a wait.
Task<> FirePushingDeathState::PrepareModel() {
    FireLook::PutOn(*this);
    return Engine::CompletedTask();
}

void IcePushingDeathState::Describe(Engine::TypeBuilder<IcePushingDeathState>& type) {
    type.Base<FracturingDeathState>();
    IceLook::DescribeOn(type);
}

// The slowdown is started but not waited for, so the body can break while it still runs.
Task<> IcePushingDeathState::PrepareModel() {
    (void)CharacterView()->movement->ChangeMovesSpeedMultiplierTo(0.0F);
    IceLook::PutOn(*this);
    return Engine::CompletedTask();
}

void ThunderPushingDeathState::Describe(Engine::TypeBuilder<ThunderPushingDeathState>& type) {
    type.Base<FracturingDeathState>();
    ThunderLook::DescribeOn(type);
}

Task<> ThunderPushingDeathState::PrepareModel() {
    ThunderLook::PutOn(*this);
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
