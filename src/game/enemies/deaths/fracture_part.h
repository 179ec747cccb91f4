#pragma once

#include <memory>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/physics/fracturable.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EnemyEffectsView;

/// One pre-cut part of an enemy's body: it swaps the pieces' materials, breaks the part on request, and sends the
/// pieces off along the ragdoll's motion and outward when they appear.
class FracturePart final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FracturePart>& type);

    /// Every slot of every renderer but the last, the cut faces' slot.
    void SetMainMaterial(const std::shared_ptr<const Engine::Material>& material);
    /// The last slot of every renderer.
    void SetInsideMaterial(const std::shared_ptr<const Engine::Material>& material);
    /// Breaks the part at its own origin, and the pieces get `force` as their push.
    Engine::Task<> Fracture(float force) { return Fracture(Engine::Vector3(0.0F), force); }
    /// Breaks the part around a point in its own space.
    Engine::Task<> Fracture(Engine::Vector3 localPosition, float force);
    /// Moves the pieces under `parent` (null: the scene's roots), keeping where they are, so that they outlive the
    /// body being switched off.
    void SetParent(Engine::Transform* parent);

    Engine::Ref<EnemyCharacterView> enemy;
    Engine::Ref<Engine::Fracturable> fracture;
    /// The pieces' renderers; when empty, those under the pieces' root.
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    /// The push of the last request, read when the pieces appear.
    float pushForce = 0.0F;

protected:
    void Created() override;

private:
    void OnFracture(Engine::Object& piecesRoot);
};

/// The fracture parts below the enemy's look whose objects are active, in hierarchy order.
std::vector<FracturePart*> GetFractureParts(const EnemyEffectsView& view);

}  // namespace Kestrova::Vortane::Game
