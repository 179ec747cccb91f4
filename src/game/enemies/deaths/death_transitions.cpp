/*
 * Plays the death looks that run as an enemy's behaviour machine changes state. Each look takes a
 * weak hold on the enemy, starts its effects, and checks that hold again after a wait or in a
 * tween callback, since the enemy can be destroyed meanwhile. The shrinking and balloon looks
 * return a finished task and leave the rest to tweens, whereas the dissolve, fracture and snow
 * looks keep their task open while they wait. Fracture and snow share one routine that breaks the
 * body part by part.
 */
#include "game/enemies/deaths/death_transitions.h"

#include "engine/async/waits.h"
#include "engine/tween/tween.h"
#include "framework/tools/extensions.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/deaths/death_steps.h"
#include "game/enemies/deaths/fracture_part.h"
#include "game/enemies/deaths/lethal_hit_push.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Tween;
using Engine::Vector3;

namespace {

/// Breaks the enemy's active parts one after the other, a tenth of a second apart, around a world point and without
/// a push of their own, so that the pieces only carry on the body's motion. The enemy's object stays on.
Task<> ShatterPartByPart(Engine::Ref<EnemyCharacterView> enemy, Vector3 point,
                         std::shared_ptr<const Engine::Material> mainMaterial,
                         std::shared_ptr<const Engine::Material> insideMaterial) {
    // The enemy has to exist on entry, as it is used here before the first check. This reference
    // serves the setup alone and isn't touched once the loop starts waiting.
    EnemyEffectsView& view = *enemy->effectsView;
    const std::vector<FracturePart*> parts = GetFractureParts(view);
    // The body's controller and the separate parts are both given the material, so that pieces
    // look the same before and after they break off.
    if (mainMaterial) {
        view.MaterialsController->ChangeMainMaterialsTo(mainMaterial);
        for (FracturePart* part : parts) {
            part->SetMainMaterial(mainMaterial);
        }
    }
    // Asked for after the change above, so without an inside material the cut faces follow the
    // custom main material rather than the one it replaced.
    const std::shared_ptr<const Engine::Material> inside =
        insideMaterial ? insideMaterial : view.MaterialsController->GetActiveMaterial();
    // The loop sleeps between parts, and a raw pointer could outlive its part during that time;
    // the references can be tested instead.
    std::vector<Engine::Ref<FracturePart>> remaining(parts.begin(), parts.end());
    for (const Engine::Ref<FracturePart>& part : remaining) {
        // A missing enemy or part ends the whole sequence, leaving the parts after it unbroken.
        if (!enemy || !part) {
            co_return;
        }
        // Makes the part a sibling of the enemy, so it no longer follows the enemy's transform.
        part->SetParent(enemy->GetTransform().GetParent());
        // The cut material is set before the break that uses it. The point is converted for each
        // part at its own turn, because the body may have moved since the last one.
        part->SetInsideMaterial(inside);
        (void)part->Fracture(part->GetTransform().InverseTransformPoint(point), 0.0F);
        // The pause also follows the last part, so five parts keep the caller waiting for about
        // 0.5 s.
        co_await Engine::Seconds(0.1);
    }
}

}  // namespace

void DeathAtomicTransition::Describe(Engine::TypeBuilder<DeathAtomicTransition>& type) {
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathAtomicTransition::characterView)
        .Field("disappearFx", &DeathAtomicTransition::disappearFx)
        .Field("timeToDie", &DeathAtomicTransition::timeToDie);
}

Task<> DeathAtomicTransition::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Engine::Transform& root = Required(enemy, *this, "characterView").GetTransform();
    // InBack swells the body slightly before it shrinks. The callback holds copies of the enemy
    // reference and the effect, not the transition itself, so the puff doesn't depend on the
    // transition still existing.
    Tween::Scale(root, Vector3(0.0F), timeToDie).SetEase(Engine::Ease::InBack).OnComplete([enemy, fx = disappearFx] {
        if (enemy) {
            // The position is read at the end of the shrinking, so the puff appears where the body
            // is by then.
            SpawnPooledEffect(fx, enemy->GetTransform().GetPosition());
            enemy->GetObject().SetActive(false);
        }
    });
    return Engine::CompletedTask();
}

void DeathBalloonTransition::Describe(Engine::TypeBuilder<DeathBalloonTransition>& type) {
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathBalloonTransition::characterView)
        .Field("scaleTime", &DeathBalloonTransition::scaleTime)
        .Field("scaleAmount", &DeathBalloonTransition::scaleAmount)
        .Field("flyTime", &DeathBalloonTransition::flyTime)
        .Field("flyHeight", &DeathBalloonTransition::flyHeight)
        .Field("shakeStrength", &DeathBalloonTransition::shakeStrength)
        .Field("shakeAmount", &DeathBalloonTransition::shakeAmount)
        .Field("smokeFx", &DeathBalloonTransition::smokeFx);
}

Task<> DeathBalloonTransition::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Engine::Transform& root = Required(enemy, *this, "characterView").GetTransform();
    SpawnPooledEffect(smokeFx, root.GetPosition() + Vector3(0.0F, 1.0F, 0.0F));
    // Relative means the amount is added to the current scale: a body at 1 with an amount of 0.5
    // ends at 1.5.
    Tween::Scale(root, Vector3(scaleAmount), scaleTime)
        .SetRelative()
        .SetEase(Engine::Ease::InElastic)
        .OnComplete([self = Engine::Ref<DeathBalloonTransition>(this), enemy] {
            // The flight needs this transition's fields, so here the transition is held by a
            // reference too and checked before use.
            if (self) {
                self->Fly(enemy);
            }
        });
    return Engine::CompletedTask();
}

void DeathBalloonTransition::Fly(Engine::Ref<EnemyCharacterView> enemy) {
    if (!enemy) {
        return;
    }
    Engine::Transform& root = enemy->GetTransform();
    // Maps a random value from 0 to 1 onto a sway to either side: with a strength of 2, 0.75 gives
    // 1 to the right and 0.25 gives 1 to the left.
    const float sway = shakeStrength * (2.0F * Toolkit::ViewRandom().Value() - 1.0F);
    // The flight time is split evenly over the sways, so 3 s with 4 sways gives 0.75 s each and
    // both tweens end together. The axis is the transition's own right, not the enemy's. An even
    // number of sways brings the body back to its line, an odd one leaves it at the side.
    Tween::Move(root, GetTransform().GetRight() * sway, flyTime / static_cast<float>(shakeAmount))
        .SetRelative()
        .SetAdditive()
        .SetLoops(shakeAmount, Engine::LoopType::Yoyo);
    // Both tweens move the same transform; being additive, each adds its own share instead of
    // overwriting the other's position.
    Tween::Move(root, Vector3(0.0F, flyHeight, 0.0F), flyTime)
        .SetRelative()
        .SetAdditive()
        .SetEase(Engine::Ease::InOutSine)
        .OnComplete([enemy] {
            if (enemy) {
                enemy->GetObject().SetActive(false);
            }
        });
}

void DeathDissolveTransition::Describe(Engine::TypeBuilder<DeathDissolveTransition>& type) {
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathDissolveTransition::characterView)
        .Field("characterAffectTarget", &DeathDissolveTransition::characterAffectTarget)
        .Field("targetMainMaterial", &DeathDissolveTransition::targetMainMaterial)
        .Field("targetSkeletonMaterial", &DeathDissolveTransition::targetSkeletonMaterial)
        .Field("shouldersFx", &DeathDissolveTransition::shouldersFx)
        .Field("headFx", &DeathDissolveTransition::headFx)
        .Field("bodyFx", &DeathDissolveTransition::bodyFx)
        .Field("applyRagdoll", &DeathDissolveTransition::applyRagdoll)
        .Field("ragdollForce", &DeathDissolveTransition::ragdollForce)
        .Field("ragdollDelay", &DeathDissolveTransition::ragdollDelay)
        .Field("useDissolve", &DeathDissolveTransition::useDissolve);
}

Task<> DeathDissolveTransition::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = *Required(enemy, *this, "characterView").effectsView;
    SpawnBodyParticles(view, shouldersFx, headFx, bodyFx);
    if (targetMainMaterial) {
        view.MaterialsController->ChangeMainMaterialsTo(targetMainMaterial);
    }
    if (targetSkeletonMaterial) {
        view.SkeletonMaterialsController->ChangeMainMaterialsTo(targetSkeletonMaterial);
    }
    // The delay belongs to the push and lets the body fall before it dissolves; without a ragdoll
    // the dissolve starts at once.
    if (applyRagdoll) {
        const LethalHitPush push = FindLethalHitPush(*enemy, characterAffectTarget.Get());
        enemy->ragdoll->Push(push.point, push.direction, ragdollForce);
        co_await Engine::Seconds(ragdollDelay);
        if (!enemy) {
            co_return;
        }
    }
    if (useDissolve) {
        co_await view.DissolveController->ChangeToMax();
        // Effects are removed once the dissolve has run its course. With useDissolve off, this
        // method leaves the particles and materials on.
        if (enemy) {
            view.RemoveAllEffects();
        }
    }
}

void DeathFracturingTransition::Describe(Engine::TypeBuilder<DeathFracturingTransition>& type) {
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathFracturingTransition::characterView)
        .Field("characterAffectTarget", &DeathFracturingTransition::characterAffectTarget)
        .Field("applyRagdoll", &DeathFracturingTransition::applyRagdoll)
        .Field("ragdollForce", &DeathFracturingTransition::ragdollForce)
        .Field("ragdollDelay", &DeathFracturingTransition::ragdollDelay)
        .Field("applyFracture", &DeathFracturingTransition::applyFracture)
        .Field("customMainMaterial", &DeathFracturingTransition::customMainMaterial)
        .Field("customInsideMaterial", &DeathFracturingTransition::customInsideMaterial);
}

Task<> DeathFracturingTransition::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    // Looked up even when the ragdoll is off, because the shattering below starts from the same
    // hit point.
    const LethalHitPush push = FindLethalHitPush(Required(enemy, *this, "characterView"), characterAffectTarget.Get());
    if (applyRagdoll) {
        enemy->ragdoll->Push(push.point, push.direction, ragdollForce);
        co_await Engine::Seconds(ragdollDelay);
        if (!enemy) {
            co_return;
        }
    }
    if (applyFracture) {
        co_await ShatterPartByPart(enemy, push.point, customMainMaterial, customInsideMaterial);
    }
}

void DeathSnowTransition::Describe(Engine::TypeBuilder<DeathSnowTransition>& type) {
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathSnowTransition::characterView)
        .Field("snowFx", &DeathSnowTransition::snowFx)
        .Field("delayBeforeDisappearing", &DeathSnowTransition::delayBeforeDisappearing)
        .Field("applyFracture", &DeathSnowTransition::applyFracture)
        .Field("customMainMaterial", &DeathSnowTransition::customMainMaterial)
        .Field("customInsideMaterial", &DeathSnowTransition::customInsideMaterial);
}

Task<> DeathSnowTransition::PerformSequentialTransitionView() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    const Vector3 root = Required(enemy, *this, "characterView").GetTransform().GetPosition();
    SpawnPooledEffect(snowFx, root, {0.0F, 1.0F, 0.0F});
    if (applyFracture) {
        // No hit is looked up for this look, so the body breaks around the centre of its bounds.
        // This branch ignores the delay and leaves the enemy's object switched on.
        co_await ShatterPartByPart(enemy, Framework::GetBounds(enemy->GetObject()).centre, customMainMaterial,
                                   customInsideMaterial);
        co_return;
    }
    if (delayBeforeDisappearing > 0.0F) {
        co_await Engine::Seconds(delayBeforeDisappearing);
    } else {
        // A delay of zero or less still lasts one frame, so the body isn't switched off in the
        // same step that spawns the snow.
        co_await Engine::NextFrame();
    }
    if (enemy) {
        enemy->GetObject().SetActive(false);
    }
}

void DeathSlicingTransition::Describe(Engine::TypeBuilder<DeathSlicingTransition>& type) {
    // Describes fields alone; the view step stays the one inherited from AnyStateTransition.
    type.Base<Toolkit::AnyStateTransition>()
        .Field("characterView", &DeathSlicingTransition::characterView)
        .Field("characterAffectTarget", &DeathSlicingTransition::characterAffectTarget)
        .Field("customMainMaterial", &DeathSlicingTransition::customMainMaterial)
        .Field("customInsideMaterial", &DeathSlicingTransition::customInsideMaterial);
}

}  // namespace Kestrova::Vortane::Game
