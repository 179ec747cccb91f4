#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/effects_setup.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/particles_placeholder.h"

namespace Kestrova::Vortane::Game {

/// A mesh that a skin switcher can choose by its id.
struct IdentifiedMesh {
    static void Describe(Engine::TypeBuilder<IdentifiedMesh>& type) {
        type.Field("Id", &IdentifiedMesh::Id).Field("Mesh", &IdentifiedMesh::Mesh);
    }

    std::string Id;
    std::shared_ptr<Engine::Mesh> Mesh;
};

/// Changes the mesh of the skinned renderer on its object among variants of the same rig.
class SelectedSkinSwitcher final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SelectedSkinSwitcher>& type) {
        type.Field("sourceMeshes", &SelectedSkinSwitcher::sourceMeshes);
    }

    /// The first variant of that id, compared exactly; an id that none has keeps the mesh.
    void SelectById(std::string_view id);
    void SelectMesh(std::shared_ptr<Engine::Mesh> meshInstance);
    /// The mesh that the renderer had when the switcher was created.
    void ReturnInitialMesh();

    std::vector<IdentifiedMesh> sourceMeshes;

protected:
    void Created() override;

private:
    Engine::Ref<Engine::SkinnedMeshRenderer> targetRenderer;
    std::shared_ptr<Engine::Mesh> initialMesh;
};

/// A weapon's look on the hands: where they stand, their mesh and material, and what burns in the hands and wrists.
/// Every part is optional.
struct HandsEffectsSetup : IEffectsSetup {
    static void Describe(Engine::TypeBuilder<HandsEffectsSetup>& type) {
        type.Field("LocalOffset", &HandsEffectsSetup::LocalOffset)
            .Field("MainMeshId", &HandsEffectsSetup::MainMeshId)
            .Field("MainMaterial", &HandsEffectsSetup::MainMaterial)
            .Field("LeftHandParticles", &HandsEffectsSetup::LeftHandParticles)
            .Field("RightHandParticles", &HandsEffectsSetup::RightHandParticles)
            .Field("LeftWristParticles", &HandsEffectsSetup::LeftWristParticles)
            .Field("RightWristParticles", &HandsEffectsSetup::RightWristParticles);
    }

    Engine::Vector3 LocalOffset{0.0F};
    /// Empty keeps the mesh.
    std::string MainMeshId;
    std::shared_ptr<const Engine::Material> MainMaterial;
    Engine::Template<Engine::ParticleSystem> LeftHandParticles;
    Engine::Template<Engine::ParticleSystem> RightHandParticles;
    Engine::Template<Engine::ParticleSystem> LeftWristParticles;
    Engine::Template<Engine::ParticleSystem> RightWristParticles;
};

/// Puts a weapon's look on the hands and takes it off again. Everything that it spawned is recorded, so that
/// taking the look off removes exactly that.
class HandsEffectsView final : public Engine::Component, public IEffectsSetupSpawner<HandsEffectsSetup> {
public:
    using SpawnedParticles = std::pair<Engine::Ref<Toolkit::ParticlesPlaceholder>, int>;

    static void Describe(Engine::TypeBuilder<HandsEffectsView>& type) {
        type.Field("handsMeshSwitcher", &HandsEffectsView::handsMeshSwitcher)
            .Field("handsMaterials", &HandsEffectsView::handsMaterials)
            .Field("leftHandParticles", &HandsEffectsView::leftHandParticles)
            .Field("rightHandParticles", &HandsEffectsView::rightHandParticles)
            .Field("leftWristParticles", &HandsEffectsView::leftWristParticles)
            .Field("rightWristParticles", &HandsEffectsView::rightWristParticles);
    }

    /// Moves the view to its initial place plus the setup's offset, whatever an earlier look left; then mesh,
    /// material and the particles of the left hand, right hand, left wrist and right wrist, those that are set.
    void ApplyEffectsSetup(const HandsEffectsSetup& setup) override;
    /// The initial mesh and main materials come back and every recorded particle effect goes; the offset stays
    /// until the next look sets it.
    void RemoveAllEffects() override;
    /// An instance of the template under the placeholder, recorded for RemoveAllEffects.
    SpawnedParticles SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles,
                                    Toolkit::ParticlesPlaceholder& targetPlaceholder);

    SelectedSkinSwitcher& GetHandsMeshSwitcher() const;
    Toolkit::ModelMaterialsController& GetHandsMaterials() const;
    Toolkit::ParticlesPlaceholder& GetLeftHandParticles() const;
    Toolkit::ParticlesPlaceholder& GetRightHandParticles() const;
    Toolkit::ParticlesPlaceholder& GetLeftWristParticles() const;
    Toolkit::ParticlesPlaceholder& GetRightWristParticles() const;
    std::size_t CountSpawnedParticles() const { return spawnedParticles.size(); }

    Engine::Ref<SelectedSkinSwitcher> handsMeshSwitcher;
    Engine::Ref<Toolkit::ModelMaterialsController> handsMaterials;
    Engine::Ref<Toolkit::ParticlesPlaceholder> leftHandParticles;
    Engine::Ref<Toolkit::ParticlesPlaceholder> rightHandParticles;
    Engine::Ref<Toolkit::ParticlesPlaceholder> leftWristParticles;
    Engine::Ref<Toolkit::ParticlesPlaceholder> rightWristParticles;

protected:
    void Created() override;

private:
    std::vector<SpawnedParticles> spawnedParticles;
    Engine::Vector3 initialOffset{0.0F};
};

}  // namespace Kestrova::Vortane::Game
