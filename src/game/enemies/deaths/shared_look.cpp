/*
 * Puts elemental looks on an enemy and takes them off, with small helpers that pass over a missing
 * face, overlay or particle template. A look's PutOn shows the face, then changes the materials,
 * and adds particles last where it has them. FireLook and ThunderLook clear earlier effects before
 * adding their own, while IceLook builds on what is there. Apart from the face, PutOn and TakeOff
 * need a state that is bound to an enemy.
 */
#include "game/enemies/deaths/shared_look.h"

#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/effects/effects_machine.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

void ShowFace(const EntityEffectsState& state, void (EnemyAffectEmotionView::*face)()) {
    if (EnemyEffectsView* view = state.EffectsView()) {
        if (EnemyAffectEmotionView* emotions = view->EmotionView.Get()) {
            (emotions->*face)();
        }
    }
}

void SpawnAtHeadAndElbows(EnemyEffectsView& view, const Engine::Template<Engine::ParticleSystem>& particles) {
    if (!particles) {
        return;
    }
    view.SpawnParticles(particles, *view.HeadParticlesPlaceholder);
    view.SpawnParticles(particles, *view.LeftElbowParticlesPlaceholder);
    view.SpawnParticles(particles, *view.RightElbowParticlesPlatPlaceholder);
}

Toolkit::MaterialParameterController* SelectedOverlay(
    const Engine::Ref<Toolkit::ParametrizedMeshesController>& overlay) {
    const Toolkit::ParametrizedMeshesController* meshes = overlay.Get();
    return meshes != nullptr ? meshes->GetCurrentSelected() : nullptr;
}

void RestoreMovesSpeed(EnemyCharacterView& enemy, float value) {
    EntityMovement& movement = *enemy.movement;
    // On a dead enemy at 0, a request for 1 is dropped; a request for 0 at 0.5 still runs, since
    // slowing a corpse is allowed.
    if (enemy.Status == EnemyStatus::IsDead && value > movement.GetMovesSpeedMultiplier()) {
        return;
    }
    (void)movement.ChangeMovesSpeedMultiplierTo(value);
}

void FireLook::PutOn(const EntityEffectsState& state) const {
    ShowFace(state, &EnemyAffectEmotionView::SetBurning);
    EnemyEffectsView& view = *state.EffectsView();
    // Comes before the new material and the flames, so that clearing the old look cannot take them
    // off again.
    view.RemoveAllEffects();
    view.MaterialsController->ChangeMainMaterialsTo(burningMaterial);
    SpawnAtHeadAndElbows(view, burningFxPrefab);
}

void IceLook::PutOn(const EntityEffectsState& state) const {
    ShowFace(state, &EnemyAffectEmotionView::SetFreezing);
    EnemyEffectsView& view = *state.EffectsView();
    // The rise is started but not awaited, and an enemy without a frost overlay still gets the
    // frozen material.
    if (Toolkit::MaterialParameterController* frost = SelectedOverlay(view.FrozenMeshesController)) {
        (void)frost->ChangeToMax();
    }
    view.MaterialsController->ChangeMainMaterialsTo(frozenMaterial);
}

// Leaves the face alone; a caller that wants another one has to show it.
void IceLook::TakeOff(const EntityEffectsState& state) const {
    EnemyEffectsView& view = *state.EffectsView();
    if (Toolkit::MaterialParameterController* frost = SelectedOverlay(view.FrozenMeshesController)) {
        (void)frost->ChangeToMin();
    }
    view.MaterialsController->ReturnInitialMainMaterials();
}

void ThunderLook::PutOn(const EntityEffectsState& state) const {
    ShowFace(state, &EnemyAffectEmotionView::SetElectrocuted);
    EnemyCharacterView& enemy = *state.CharacterView();
    enemy.animator->SetIsElectrocuted(true);
    EnemyEffectsView& view = *enemy.effectsView;
    view.RemoveAllEffects();
    view.MaterialsController->ChangeMainMaterialsTo(bodyEffectMaterial);
    view.SkeletonMaterialsController->ChangeMainMaterialsTo(skeletonEffectMaterial);
    SpawnAtHeadAndElbows(view, electroFxPrefab);
    if (baseFxPrefab) {
        view.SpawnParticles(baseFxPrefab, *view.BaseParticlesPlaceholder);
    }
}

// Undoes only the shaking and the skeleton: the body material, the particles and the face are left
// for the caller to replace.
void ThunderLook::TakeOff(const EntityEffectsState& state) const {
    EnemyCharacterView& enemy = *state.CharacterView();
    enemy.animator->SetIsElectrocuted(false);
    enemy.effectsView->SkeletonMaterialsController->ReturnInitialMainMaterials();
}

}  // namespace Kestrova::Vortane::Game
