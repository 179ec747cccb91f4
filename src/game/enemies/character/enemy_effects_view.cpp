/*
 * Changes how an enemy looks: its face slot by mood, its body and skeleton materials and its
 * anchored particles by effect setup. ApplyEffectsSetup passes each particle template through
 * TrySpawn to SpawnParticles, which records the spawn in spawnedParticles, and RemoveAllParticles
 * walks that list to undo it. Setups add up, so RemoveAllEffects has to run between two looks that
 * must not mix.
 */
#include "game/enemies/character/enemy_effects_view.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

void EnemyEffectsSetup::Describe(Engine::TypeBuilder<EnemyEffectsSetup>& type) {
    type.Field("MainMaterial", &EnemyEffectsSetup::MainMaterial)
        .Field("SkeletonMaterial", &EnemyEffectsSetup::SkeletonMaterial)
        .Field("HeadParticles", &EnemyEffectsSetup::HeadParticles)
        .Field("LeftElbowParticles", &EnemyEffectsSetup::LeftElbowParticles)
        .Field("RightElbowParticles", &EnemyEffectsSetup::RightElbowParticles)
        .Field("BodyParticles", &EnemyEffectsSetup::BodyParticles)
        .Field("BaseParticles", &EnemyEffectsSetup::BaseParticles);
}

void AttackAffectEmotionsResources::Describe(Engine::TypeBuilder<AttackAffectEmotionsResources>& type) {
    type.Field("regular", &AttackAffectEmotionsResources::regular)
        .Field("onDeath", &AttackAffectEmotionsResources::onDeath)
        .Field("onBurning", &AttackAffectEmotionsResources::onBurning)
        .Field("onFreezing", &AttackAffectEmotionsResources::onFreezing)
        .Field("onHitting", &AttackAffectEmotionsResources::onHitting)
        .Field("afterBeingAttacked", &AttackAffectEmotionsResources::afterBeingAttacked);
}

void EnemyAffectEmotionView::Describe(Engine::TypeBuilder<EnemyAffectEmotionView>& type) {
    type.Field("faceRenderer", &EnemyAffectEmotionView::faceRenderer)
        .Field("targetMaterialIndex", &EnemyAffectEmotionView::targetMaterialIndex)
        .Field("resources", &EnemyAffectEmotionView::resources);
}

// Every mood setter calls this before it looks at the renderer, so missing resources throw even on
// an enemy without a face renderer. Start sets the regular face, which brings the error out as
// soon as the component starts.
const AttackAffectEmotionsResources& EnemyAffectEmotionView::Resources() const {
    if (resources == nullptr) {
        throw Engine::Error(
            Engine::Format("\"{0}\" needs its face resources to change the face.", GetObject().GetPath()));
    }
    return *resources;
}

void EnemyAffectEmotionView::ChangeMaterialTo(const std::shared_ptr<const Engine::Material>& material) {
    Engine::Renderer* renderer = faceRenderer.Get();
    // Unlike missing resources, a missing renderer is accepted: the mood change is simply dropped.
    if (renderer == nullptr) {
        return;
    }
    renderer->SetMaterial(targetMaterialIndex, material);
}

// The list of spawned particles is not registered, as it is run-time state that begins empty.
void EnemyEffectsView::Describe(Engine::TypeBuilder<EnemyEffectsView>& type) {
    type.Field("EmotionView", &EnemyEffectsView::EmotionView)
        .Field("MaterialsController", &EnemyEffectsView::MaterialsController)
        .Field("SkeletonMaterialsController", &EnemyEffectsView::SkeletonMaterialsController)
        .Field("FrozenMeshesController", &EnemyEffectsView::FrozenMeshesController)
        .Field("GoldenMeshesController", &EnemyEffectsView::GoldenMeshesController)
        .Field("WebMeshesController", &EnemyEffectsView::WebMeshesController)
        .Field("DissolveController", &EnemyEffectsView::DissolveController)
        .Field("HeadParticlesPlaceholder", &EnemyEffectsView::HeadParticlesPlaceholder)
        .Field("LeftElbowParticlesPlaceholder", &EnemyEffectsView::LeftElbowParticlesPlaceholder)
        .Field("RightElbowParticlesPlatPlaceholder", &EnemyEffectsView::RightElbowParticlesPlatPlaceholder)
        .Field("BodyParticlesPlaceholder", &EnemyEffectsView::BodyParticlesPlaceholder)
        .Field("BaseParticlesPlaceholder", &EnemyEffectsView::BaseParticlesPlaceholder);
}

void EnemyEffectsView::ApplyEffectsSetup(const EnemyEffectsSetup& setup) {
    // A null material means "keep what is there", so a setup with particles alone leaves the body
    // as an earlier setup made it.
    if (setup.MainMaterial != nullptr) {
        if (Toolkit::ModelMaterialsController* body = MaterialsController.Get()) {
            body->ChangeMainMaterialsTo(setup.MainMaterial);
        }
    }
    // Checked apart from the body, so a setup may change either one without the other.
    if (setup.SkeletonMaterial != nullptr) {
        if (Toolkit::ModelMaterialsController* skeleton = SkeletonMaterialsController.Get()) {
            skeleton->ChangeMainMaterialsTo(setup.SkeletonMaterial);
        }
    }
    TrySpawn(setup.HeadParticles, HeadParticlesPlaceholder);
    TrySpawn(setup.LeftElbowParticles, LeftElbowParticlesPlaceholder);
    TrySpawn(setup.RightElbowParticles, RightElbowParticlesPlatPlaceholder);
    TrySpawn(setup.BodyParticles, BodyParticlesPlaceholder);
    TrySpawn(setup.BaseParticles, BaseParticlesPlaceholder);
}

void EnemyEffectsView::TrySpawn(const Engine::Template<Engine::ParticleSystem>& particles,
                                const Engine::Ref<Toolkit::ParticlesPlaceholder>& placeholder) {
    // An empty template is the normal case of a setup that has nothing for this anchor, so it is
    // no error.
    if (!particles) {
        return;
    }
    if (Toolkit::ParticlesPlaceholder* anchor = placeholder.Get()) {
        SpawnParticles(particles, *anchor);
    }
}

EnemyEffectsView::SpawnedParticles EnemyEffectsView::SpawnParticles(
    const Engine::Template<Engine::ParticleSystem>& particles, Toolkit::ParticlesPlaceholder& placeholder) {
    // The number is used only with the placeholder that returned it, which is why the two are
    // stored as a pair.
    const int instance = placeholder.SpawnParticles(particles);
    spawnedParticles.emplace_back(placeholder, instance);
    // Returned by value, so the caller's pair stays usable when the vector grows or is cleared.
    return spawnedParticles.back();
}

void EnemyEffectsView::RemoveAllParticles() {
    for (const auto& [placeholder, instance] : spawnedParticles) {
        // An anchor may be gone by now; its entry is skipped here and dropped with the rest below.
        if (Toolkit::ParticlesPlaceholder* anchor = placeholder.Get()) {
            anchor->RemoveParticles(instance);
        }
    }
    // Emptying the list keeps a second call from removing the same instances again.
    spawnedParticles.clear();
}

void EnemyEffectsView::ReturnInitialMaterials() {
    if (Toolkit::ModelMaterialsController* body = MaterialsController.Get()) {
        body->ReturnInitialMainMaterials();
    }
    if (Toolkit::ModelMaterialsController* skeleton = SkeletonMaterialsController.Get()) {
        skeleton->ReturnInitialMainMaterials();
    }
}

// Undoes just what ApplyEffectsSetup can do. The face, the overlay meshes and the dissolve are not
// touched, so whoever changed those has to put them back.
void EnemyEffectsView::RemoveAllEffects() {
    RemoveAllParticles();
    ReturnInitialMaterials();
}

}  // namespace Kestrova::Vortane::Game
