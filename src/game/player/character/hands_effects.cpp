/*
 * Changes how the hands look and restores them afterwards. On creation each component stores its
 * starting point: SelectedSkinSwitcher the renderer's mesh, HandsEffectsView its local position.
 * ApplyEffectsSetup shifts the view, swaps mesh and material and spawns particles, and
 * SpawnParticles records each effect in spawnedParticles. RemoveAllEffects works from that record
 * and the stored mesh, so effects spawned directly on a placeholder are not removed by it.
 */
#include "game/player/character/hands_effects.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/common/required.h"

namespace Kestrova::Vortane::Game {
// The mesh is remembered here, before SelectMesh can replace it. Without a renderer on the object
// both members stay empty and ReturnInitialMesh does nothing.
void SelectedSkinSwitcher::Created() {
    targetRenderer = GetObject().GetComponent<Engine::SkinnedMeshRenderer>();
    if (Engine::SkinnedMeshRenderer* renderer = targetRenderer.Get()) {
        initialMesh = renderer->GetSharedMesh();
    }
}

// If two variants share an id, only the earlier one can ever be chosen.
void SelectedSkinSwitcher::SelectById(std::string_view id) {
    for (const IdentifiedMesh& variant : sourceMeshes) {
        if (variant.Id == id) {
            SelectMesh(variant.Mesh);
            return;
        }
    }
}

void SelectedSkinSwitcher::SelectMesh(std::shared_ptr<Engine::Mesh> meshInstance) {
    Required(targetRenderer, *this, "skinned mesh renderer").SetMesh(std::move(meshInstance));
}

void SelectedSkinSwitcher::ReturnInitialMesh() {
    if (Engine::SkinnedMeshRenderer* renderer = targetRenderer.Get()) {
        renderer->SetMesh(initialMesh);
    }
}

void HandsEffectsView::Created() {
    initialOffset = GetTransform().GetLocalPosition();
}

// Adds a look without clearing the one before: applied twice with no RemoveAllEffects between, the
// particles are spawned twice and both sets stay recorded.
void HandsEffectsView::ApplyEffectsSetup(const HandsEffectsSetup& setup) {
    Engine::Transform& transform = GetTransform();
    // The shift is the wanted offset minus the one already in place, so offsets do not pile up.
    // With 0.2 in place on an axis and 0.5 wanted, it is 0.3; applying the same look again gives
    // 0.
    transform.Translate(setup.LocalOffset - (transform.GetLocalPosition() - initialOffset), Engine::Space::Self);
    if (!setup.MainMeshId.empty()) {
        GetHandsMeshSwitcher().SelectById(setup.MainMeshId);
    }
    if (setup.MainMaterial) {
        GetHandsMaterials().ChangeMainMaterialsTo(setup.MainMaterial);
    }
    const std::pair<const Engine::Template<Engine::ParticleSystem>*, Engine::Ref<Toolkit::ParticlesPlaceholder>>
        slots[] = {{&setup.LeftHandParticles, leftHandParticles},
                   {&setup.RightHandParticles, rightHandParticles},
                   {&setup.LeftWristParticles, leftWristParticles},
                   {&setup.RightWristParticles, rightWristParticles}};
    // A placeholder is demanded only when its template is set, so a view without wrist
    // placeholders can still take looks that leave the wrists empty.
    for (const auto& [particles, placeholder] : slots) {
        if (*particles) {
            SpawnParticles(*particles, Required(placeholder, *this, "particles placeholder for the look"));
        }
    }
}

// Reads the references directly and skips those that are empty, so it also works on a view that
// lacks a switcher, materials or a placeholder.
void HandsEffectsView::RemoveAllEffects() {
    if (SelectedSkinSwitcher* switcher = handsMeshSwitcher.Get()) {
        switcher->ReturnInitialMesh();
    }
    if (Toolkit::ModelMaterialsController* materials = handsMaterials.Get()) {
        materials->ReturnInitialMainMaterials();
    }
    for (const auto& [placeholder, id] : spawnedParticles) {
        if (Toolkit::ParticlesPlaceholder* alive = placeholder.Get()) {
            alive->RemoveParticles(id);
        }
    }
    // Emptying the record keeps a second call from removing the same ids again.
    spawnedParticles.clear();
}

HandsEffectsView::SpawnedParticles HandsEffectsView::SpawnParticles(
    const Engine::Template<Engine::ParticleSystem>& particles, Toolkit::ParticlesPlaceholder& targetPlaceholder) {
    // The id comes from this placeholder, so the two are kept together as a pair. The caller gets
    // a copy, and the recorded entry stays until RemoveAllEffects.
    SpawnedParticles spawned{targetPlaceholder, targetPlaceholder.SpawnParticles(particles)};
    spawnedParticles.push_back(spawned);
    return spawned;
}

SelectedSkinSwitcher& HandsEffectsView::GetHandsMeshSwitcher() const {
    return Required(handsMeshSwitcher, *this, "hands mesh switcher");
}

Toolkit::ModelMaterialsController& HandsEffectsView::GetHandsMaterials() const {
    return Required(handsMaterials, *this, "hands materials controller");
}

Toolkit::ParticlesPlaceholder& HandsEffectsView::GetLeftHandParticles() const {
    return Required(leftHandParticles, *this, "left hand particles placeholder");
}

Toolkit::ParticlesPlaceholder& HandsEffectsView::GetRightHandParticles() const {
    return Required(rightHandParticles, *this, "right hand particles placeholder");
}

Toolkit::ParticlesPlaceholder& HandsEffectsView::GetLeftWristParticles() const {
    return Required(leftWristParticles, *this, "left wrist particles placeholder");
}

Toolkit::ParticlesPlaceholder& HandsEffectsView::GetRightWristParticles() const {
    return Required(rightWristParticles, *this, "right wrist particles placeholder");
}

}  // namespace Kestrova::Vortane::Game
