#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/effects_setup.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/particles_placeholder.h"

namespace Kestrova::Vortane::Game {

/// One look an effect puts on an enemy: materials for the body and the skeleton, and particles at its anchors. Any
/// of them may be left out.
struct EnemyEffectsSetup : IEffectsSetup {
    static void Describe(Engine::TypeBuilder<EnemyEffectsSetup>& type);

    std::shared_ptr<const Engine::Material> MainMaterial;
    std::shared_ptr<const Engine::Material> SkeletonMaterial;
    Engine::Template<Engine::ParticleSystem> HeadParticles;
    Engine::Template<Engine::ParticleSystem> LeftElbowParticles;
    Engine::Template<Engine::ParticleSystem> RightElbowParticles;
    Engine::Template<Engine::ParticleSystem> BodyParticles;
    Engine::Template<Engine::ParticleSystem> BaseParticles;
};

/// The face materials of an enemy's moods.
class AttackAffectEmotionsResources final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AttackAffectEmotionsResources>& type);

    std::shared_ptr<const Engine::Material> regular;
    std::shared_ptr<const Engine::Material> onDeath;
    std::shared_ptr<const Engine::Material> onBurning;
    std::shared_ptr<const Engine::Material> onFreezing;
    std::shared_ptr<const Engine::Material> onHitting;
    std::shared_ptr<const Engine::Material> afterBeingAttacked;
};

/// The enemy's face: one slot of its renderer, changed with its mood.
class EnemyAffectEmotionView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyAffectEmotionView>& type);

    void SetRegular() { ChangeMaterialTo(Resources().regular); }
    void SetAngry() { ChangeMaterialTo(Resources().afterBeingAttacked); }
    void SetBurning() { ChangeMaterialTo(Resources().onBurning); }
    void SetFreezing() { ChangeMaterialTo(Resources().onFreezing); }
    /// There is no face of its own for it.
    void SetElectrocuted() { ChangeMaterialTo(Resources().onFreezing); }
    void SetBeingPushed() { ChangeMaterialTo(Resources().onHitting); }
    void SetDead() { ChangeMaterialTo(Resources().onDeath); }

    Engine::Ref<Engine::Renderer> faceRenderer;
    /// The face's slot in the renderer's materials.
    int targetMaterialIndex = 2;
    std::shared_ptr<const AttackAffectEmotionsResources> resources;

protected:
    void Start() override { SetRegular(); }

private:
    const AttackAffectEmotionsResources& Resources() const;
    void ChangeMaterialTo(const std::shared_ptr<const Engine::Material>& material);
};

/// The controllers of an enemy's looks that hit and death effects use: materials, overlay meshes, the dissolve and
/// the particle anchors. It remembers every particle it spawned, so that the looks can be taken off together.
class EnemyEffectsView final : public Engine::Component, public IEffectsSetupSpawner<EnemyEffectsSetup> {
public:
    static void Describe(Engine::TypeBuilder<EnemyEffectsView>& type);

    using SpawnedParticles = std::pair<Engine::Ref<Toolkit::ParticlesPlaceholder>, int>;

    /// The materials first, then the particles from the head down to the feet; missing parts are skipped.
    void ApplyEffectsSetup(const EnemyEffectsSetup& setup) override;
    /// Removes every spawned particle, then puts back the initial materials.
    void RemoveAllEffects() override;
    SpawnedParticles SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles,
                                    Toolkit::ParticlesPlaceholder& placeholder);
    void RemoveAllParticles();
    void ReturnInitialMaterials();

    const std::vector<SpawnedParticles>& GetSpawnedParticles() const { return spawnedParticles; }

    Engine::Ref<EnemyAffectEmotionView> EmotionView;
    Engine::Ref<Toolkit::ModelMaterialsController> MaterialsController;
    Engine::Ref<Toolkit::ModelMaterialsController> SkeletonMaterialsController;
    Engine::Ref<Toolkit::ParametrizedMeshesController> FrozenMeshesController;
    Engine::Ref<Toolkit::ParametrizedMeshesController> GoldenMeshesController;
    Engine::Ref<Toolkit::ParametrizedMeshesController> WebMeshesController;
    Engine::Ref<Toolkit::MaterialParameterController> DissolveController;
    Engine::Ref<Toolkit::ParticlesPlaceholder> HeadParticlesPlaceholder;
    Engine::Ref<Toolkit::ParticlesPlaceholder> LeftElbowParticlesPlaceholder;
    Engine::Ref<Toolkit::ParticlesPlaceholder> RightElbowParticlesPlatPlaceholder;
    Engine::Ref<Toolkit::ParticlesPlaceholder> BodyParticlesPlaceholder;
    Engine::Ref<Toolkit::ParticlesPlaceholder> BaseParticlesPlaceholder;

private:
    void TrySpawn(const Engine::Template<Engine::ParticleSystem>& particles,
                  const Engine::Ref<Toolkit::ParticlesPlaceholder>& placeholder);

    std::vector<SpawnedParticles> spawnedParticles;
};

}  // namespace Kestrova::Vortane::Game
