#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/bounded_model.h"
#include "game/enemies/effects/effects_machine.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Toolkit {
class MaterialParameterController;
}  // namespace Kestrova::Vortane::Toolkit

namespace Kestrova::Vortane::Game {

/// The shark that a water death summons: it comes up through a ring of water, or fades in where there is no ground,
/// snaps its jaws shut once and fades away. It only shows; it deals no damage.
class BitingSharkEffectView final : public Engine::Component, public IBoundedModel {
public:
    static void Describe(Engine::TypeBuilder<BitingSharkEffectView>& type);

    /// Plays the bite; completes once the shark and its ring have faded out.
    Engine::Task<> PerformSharkBite(bool isFromUnderground);
    /// The bite clip's event at the moment the jaws close.
    void OnBiteMidpoint() { BiteMidPointEvent.Invoke(); }
    /// The size box moved to where the shark stands; its turn and scale are left out.
    Engine::Bounds GetBounds() const override;
    /// Draws the world bounds as a green wire box, for setting `bounds` on the template.
    void DrawBounds();

    Engine::Ref<Engine::Animator> sharkAnimator;
    /// The ring of water on the ground.
    Engine::Ref<Engine::Transform> baseObject;
    Engine::Ref<Toolkit::MaterialParameterController> sharkAlphaController;
    Engine::Ref<Toolkit::MaterialParameterController> baseAlphaController;
    std::string biteStateName = "SharkBiteState";
    /// The shark's size in its own frame.
    Engine::Bounds bounds{.centre = Engine::Vector3(0.0F), .extents = Engine::Vector3(0.5F)};
    Toolkit::EventWrapper<> BiteMidPointEvent;
};

/// A shark bites the dead enemy from a ring of water under it, and the enemy breaks into its pieces as the jaws
/// close. The enemy stays in it for good.
class WaterSharkDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<WaterSharkDeathState>& type);

    Engine::Task<> Enter() override;

    /// Where the shark comes from below `source`: the ground within `groundCheckRadius`, or the point itself in the
    /// air, and whether ground was found.
    std::pair<bool, Engine::Vector3> FindSpawnPosition(Engine::Vector3 source) const;
    /// The local scale at which the instance stands as tall as `targetSizeBounds` times `scaleMultiplier`.
    Engine::Vector3 CalculateTargetScale(const Engine::Component& instance,
                                         const Engine::Bounds& targetSizeBounds) const;
    /// Breaks the enemy's parts at a world point and lets its body fall; nothing without `applyFracture`.
    void TryFracture(Engine::Vector3 position);

    Engine::Template<BitingSharkEffectView> sharkEffectView;
    float scaleMultiplier = 1.0F;
    Engine::LayerMask groundLayerMask;
    /// How far below the enemy's feet ground is looked for.
    float groundCheckRadius = 0.2F;
    bool applyFracture = true;
    std::shared_ptr<const Engine::Material> customMainMaterial;
    /// The cut faces' material; the body's own at the first break when none is set.
    std::shared_ptr<const Engine::Material> customInsideMaterial;

private:
    Engine::Task<> PerformDeathSequence();
};

}  // namespace Kestrova::Vortane::Game
