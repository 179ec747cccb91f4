/*
 * Has a shark bite a dead enemy and breaks the body into parts at the height of the bite. The
 * death state looks for ground below the enemy, summons the shark there, sizes it to the enemy's
 * height and starts the bite without waiting for it to end. It then waits for the shark's midpoint
 * event, fractures the body, and waits for the rest of the bite. Whether ground was found decides
 * both the place and the way the shark appears.
 */
#include "game/enemies/deaths/water_shark_death.h"

#include <vector>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/debug_lines.h"
#include "framework/tools/extensions.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/fracture_part.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void BitingSharkEffectView::Describe(Engine::TypeBuilder<BitingSharkEffectView>& type) {
    type.Field("sharkAnimator", &BitingSharkEffectView::sharkAnimator)
        .Field("baseObject", &BitingSharkEffectView::baseObject)
        .Field("sharkAlphaController", &BitingSharkEffectView::sharkAlphaController)
        .Field("baseAlphaController", &BitingSharkEffectView::baseAlphaController)
        .Field("biteStateName", &BitingSharkEffectView::biteStateName)
        .Field("bounds", &BitingSharkEffectView::bounds)
        .Method("OnBiteMidpoint", &BitingSharkEffectView::OnBiteMidpoint)
        .Method("DrawBounds", &BitingSharkEffectView::DrawBounds);
}

// Only the position is added to the stored box; the object's rotation and scale do not affect it.
Engine::Bounds BitingSharkEffectView::GetBounds() const {
    return {.centre = bounds.centre + GetTransform().GetPosition(), .extents = bounds.extents};
}

void BitingSharkEffectView::DrawBounds() {
    Engine::DebugLines::AddBox(GetBounds(), Engine::Color(0.0F, 1.0F, 0.0F, 1.0F));
}

// Fades in the base, plays the bite, then fades out shark and base together. It does not raise
// BiteMidPointEvent itself, so the event that PerformDeathSequence waits for has to come from
// elsewhere while the bite plays.
Task<> BitingSharkEffectView::PerformSharkBite(bool isFromUnderground) {
    Toolkit::MaterialParameterController& sharkAlpha = Required(sharkAlphaController, *this, "sharkAlphaController");
    Toolkit::MaterialParameterController& baseAlpha = Required(baseAlphaController, *this, "baseAlphaController");
    Engine::Animator& animator = Required(sharkAnimator, *this, "sharkAnimator");
    // The base object shows only when the shark comes out of the ground. Its fade is awaited in
    // both cases, so the delay before the bite is the same.
    Required(baseObject, *this, "baseObject").GetObject().SetActive(isFromUnderground);
    baseAlpha.InstantChangeToMin();
    co_await baseAlpha.ChangeToMax();
    if (!isFromUnderground) {
        sharkAlpha.InstantChangeToMin();
    }
    (void)sharkAlpha.ChangeToMax();
    animator.Play(biteStateName);
    // Play takes effect with the next animator update; without this frame the length read below
    // could be that of the state before the bite.
    co_await Engine::NextFrame();
    co_await Engine::Seconds(animator.GetCurrentStateLength());
    co_await Engine::WhenAll(sharkAlpha.ChangeToMin(), baseAlpha.ChangeToMin());
}

void WaterSharkDeathState::Describe(Engine::TypeBuilder<WaterSharkDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("sharkEffectView", &WaterSharkDeathState::sharkEffectView)
        .Field("scaleMultiplier", &WaterSharkDeathState::scaleMultiplier)
        .Field("groundLayerMask", &WaterSharkDeathState::groundLayerMask)
        .Field("groundCheckRadius", &WaterSharkDeathState::groundCheckRadius)
        .Field("applyFracture", &WaterSharkDeathState::applyFracture)
        .Field("customMainMaterial", &WaterSharkDeathState::customMainMaterial)
        .Field("customInsideMaterial", &WaterSharkDeathState::customInsideMaterial);
}

Task<> WaterSharkDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PerformDeathSequence();
}

// The flag tells the caller whether the point is real ground. Without a hit, the source position
// comes back unchanged, so the shark appears at the enemy's own position.
std::pair<bool, Vector3> WaterSharkDeathState::FindSpawnPosition(Vector3 source) const {
    const std::optional<Engine::RaycastHit> ground = FindGroundBelow(source, groundCheckRadius, groundLayerMask);
    return ground ? std::pair{true, ground->point} : std::pair{false, source};
}

// Matches heights: an enemy 2 high and a shark 4 high give a factor of 0.5 at a multiplier of 1.
// An instance without an IBoundedModel component is measured as a whole object. If it has no
// height, the factor is 1, so it keeps its scale and scaleMultiplier is not applied.
Vector3 WaterSharkDeathState::CalculateTargetScale(const Engine::Component& instance,
                                                   const Engine::Bounds& targetSizeBounds) const {
    const auto* bounded = instance.GetComponent<IBoundedModel>();
    const Engine::Bounds own = bounded != nullptr ? bounded->GetBounds() : Framework::GetBounds(instance.GetObject());
    const float ownHeight = own.GetSize().y;
    const float factor = ownHeight > 0.0F ? targetSizeBounds.GetSize().y / ownHeight * scaleMultiplier : 1.0F;
    return instance.GetTransform().GetLocalScale() * factor;
}

Task<> WaterSharkDeathState::PerformDeathSequence() {
    const Engine::Ref<EnemyCharacterView> enemy = characterView;
    // Copied before the waits, so the size and bite point remain those of the moment the sequence
    // began.
    const Engine::Bounds body = Required(enemy, *this, "characterView").GetBounds();
    const auto [isFromUnderground, spawn] = FindSpawnPosition(enemy->GetTransform().GetPosition());
    // The shark goes with this sequence: leaving the level mid-bite removes it too.
    SummonedActor<BitingSharkEffectView> shark(sharkEffectView, spawn + Engine::Vector3Up() * summonedAboveGround,
                                               Framework::RandomAroundAxis(Engine::Vector3Up(), Toolkit::ViewRandom()));
    shark->GetTransform().SetLocalScale(CalculateTargetScale(*shark.Get(), body));
    Task<> bite = shark->PerformSharkBite(isFromUnderground);
    co_await shark->BiteMidPointEvent.Await();
    // The enemy may be gone by the midpoint; the bite is still played to its end without it.
    if (enemy) {
        TryFracture(body.centre);
    }
    co_await bite;
    // One more frame passes after the fade before the shark goes out of scope and is removed.
    co_await Engine::NextFrame();
}

// Needs a living character view, which the caller has just tested. The position is in world space
// and is converted to each part's local space for the break.
void WaterSharkDeathState::TryFracture(Vector3 position) {
    if (!applyFracture) {
        return;
    }
    EnemyCharacterView& enemy = *CharacterView();
    Toolkit::ModelMaterialsController& materials = *enemy.effectsView->MaterialsController;
    const std::vector<FracturePart*> parts = GetFractureParts(*enemy.effectsView);
    if (customMainMaterial) {
        materials.ChangeMainMaterialsTo(customMainMaterial);
        for (FracturePart* part : parts) {
            part->SetMainMaterial(customMainMaterial);
        }
    }
    // Falls back to the enemy's active material, read after the main material has been swapped
    // above. The choice is stored in the field, so a later call would use it again.
    if (!customInsideMaterial) {
        customInsideMaterial = materials.GetActiveMaterial();
    }
    for (FracturePart* part : parts) {
        // The parts move up to the enemy's own parent, so they no longer depend on the enemy in
        // the hierarchy.
        part->SetParent(enemy.GetTransform().GetParent());
        part->SetInsideMaterial(customInsideMaterial);
        (void)part->Fracture(part->GetTransform().InverseTransformPoint(position), 0.0F);
    }
    enemy.ragdoll->ToggleOff();
}

}  // namespace Kestrova::Vortane::Game
