/*
 * Lifts an enemy into the air, spins it there and ends the lift in one of two ways: a survivor
 * falls back to its start, a dead enemy meets its death point at the top. `Enter` records the
 * start position, puts the look on through `StartEffect` and leaves the timing to
 * `countDownRoutine`. The elemental states vary this through the virtual `StartEffect`,
 * `OnDeathPoint` and `CompleteEffect`. `CompleteEffect` is reached from the routine and from
 * `Exit`, so it must bear being run twice.
 */
#include "game/enemies/deaths/lifting_states.h"

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/tween/sequence.h"
#include "framework/tools/extensions.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/fracture_part.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void Lift::StartSpin(Engine::Transform& enemy, float normalizedHealth) {
    // A quarter of health left gives -270 degrees per period, and full health gives no turn at
    // all.
    const float turn = -(1.0F - normalizedHealth) * 360.0F;
    // Linear easing and incremental loops carry each turn on from the last without a jump. The
    // loop count of -1 never runs out, so the spin lasts until the tween is killed.
    rotationTween = Engine::Tween::RotateBy(enemy, {0.0F, turn, 0.0F}, secondsPerRotation, Engine::Space::World)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Incremental);
}

Engine::Transform* Lift::SpawnLiftEffect() {
    Engine::Spawned<DespawnParticles> fx =
        Engine::Pool::Current().Spawn(liftingFxPrefab, {.position = initialPosition});
    fxInstances.push_back(fx);
    Engine::Transform& placed = fx->GetTransform();
    // The effect's own scale must be read before it is zeroed, as it is the goal of the growth.
    const Vector3 scale = placed.GetLocalScale();
    placed.SetLocalScale(Vector3(0.0F));
    (void)Engine::Tween::Scale(placed, scale, fxScaleDuration).SetEase(risingEase);
    return &placed;
}

// The handles stay in the list, which is emptied on the next `Enter`, so a later call meets them
// again; those whose effect has gone are skipped.
void Lift::StopLiftEffects() {
    for (const Engine::Spawned<DespawnParticles>& fx : fxInstances) {
        if (DespawnParticles* effect = fx.Get()) {
            effect->Stop();
        }
    }
}

void LiftingState::Describe(Engine::TypeBuilder<LiftingState>& type) {
    type.Base<EntityEffectsState>();
    Lift::DescribeOn(type);
    type.Field("fallDuration", &LiftingState::fallDuration).Field("fallEase", &LiftingState::fallEase);
}

// Returns at once while the lift runs on in the routine. `initialPosition` must be set before
// that, as the lift effect is placed there and `Fall` returns there.
Task<> LiftingState::Enter() {
    fxInstances.clear();
    initialPosition = CharacterView()->GetTransform().GetPosition();
    StartEffect();
    countDownRoutine = LiftingRoutine(initialPosition + Vector3(0.0F, floatingHeight, 0.0F));
    return Engine::CompletedTask();
}

// With the default times the rise ends at 1 second, the fall begins at 4 and the effect completes
// at 4.5.
Engine::Routine LiftingState::LiftingRoutine(Vector3 targetPosition) {
    EnemyCharacterView& enemy = *CharacterView();
    StartSpin(enemy.GetTransform(), enemy.damageHandler->CurrentNormalizedHealth());
    Engine::Transform* fx = SpawnLiftEffect();
    // `fx` is a bare pointer; this handle tells, seconds later, whether the effect behind it still
    // exists.
    Engine::Spawned<DespawnParticles> ownFx = fxInstances.back();
    riseTween = Engine::Tween::Move(enemy.GetTransform(), targetPosition, riseDuration).SetEase(risingEase);
    co_await Engine::Seconds(riseDuration);
    co_await Engine::Seconds(floatingDuration);
    (void)Fall(fallDuration);
    if (ownFx) {
        (void)Engine::Tween::Scale(*fx, 0.0F, fallDuration).SetEase(fallEase);
    }
    // The fall was started without being awaited, so that the effect shrinks alongside it. This
    // wait covers the same time before completion.
    co_await Engine::Seconds(fallDuration);
    CompleteEffect();
}

Task<> LiftingState::Fall(float duration) {
    // The rise may still run when the lift is left early: the fall takes over the position from it.
    riseTween.Kill();
    EnemyCharacterView* enemy = CharacterView();
    if (enemy == nullptr) {
        co_return;
    }
    co_await Engine::Tween::Move(enemy->GetTransform(), initialPosition, duration).SetEase(fallEase);
    // The spin goes on through the fall and stops only on landing.
    StopSpin();
}

// The view may already be gone on exit; completion is reported even then.
void LiftingState::CompleteEffect() {
    StopLiftEffects();
    if (EnemyEffectsView* view = EffectsView()) {
        view->RemoveAllEffects();
        view->MaterialsController->ReturnInitialMainMaterials();
    }
    SetCompleted(true);
}

Task<> LiftingState::Exit() {
    // Stopped first, so that the routine cannot start its own fall or complete the effect while
    // this fall is awaited.
    countDownRoutine.Stop();
    co_await Fall(fallDuration);
    CompleteEffect();
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
}

void FireLiftingState::Describe(Engine::TypeBuilder<FireLiftingState>& type) {
    type.Base<LiftingState>();
    FireLook::DescribeOn(type);
}

// There is no `CompleteEffect` to match in this state: the base one, which removes the effects and
// returns the initial materials, does all the clearing.
void FireLiftingState::StartEffect() {
    SetCompleted(false);
    FireLook::PutOn(*this);
}

void IceLiftingState::Describe(Engine::TypeBuilder<IceLiftingState>& type) {
    type.Base<LiftingState>();
    IceLook::DescribeOn(type);
}

void IceLiftingState::StartEffect() {
    SetCompleted(false);
    IceLook::PutOn(*this);
}

void IceLiftingState::CompleteEffect() {
    // The base goes first, so the state already counts as completed when the look comes off.
    LiftingState::CompleteEffect();
    if (EffectsView() != nullptr) {
        IceLook::TakeOff(*this);
    }
}

void ThunderLiftingState::Describe(Engine::TypeBuilder<ThunderLiftingState>& type) {
    type.Base<LiftingState>();
    ThunderLook::DescribeOn(type);
}

void ThunderLiftingState::StartEffect() {
    SetCompleted(false);
    ThunderLook::PutOn(*this);
}

void ThunderLiftingState::CompleteEffect() {
    LiftingState::CompleteEffect();
    if (CharacterView() != nullptr) {
        ThunderLook::TakeOff(*this);
    }
}

void LiftingDeathState::Describe(Engine::TypeBuilder<LiftingDeathState>& type) {
    type.Base<Effects::DeadState>();
    Lift::DescribeOn(type);
    type.Field("completionDuration", &LiftingDeathState::completionDuration)
        .Field("completionEase", &LiftingDeathState::completionEase);
}

Task<> LiftingDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    fxInstances.clear();
    initialPosition = CharacterView()->GetTransform().GetPosition();
    StartEffect();
    // The routine is started last, once the dead state is entered and the look is on.
    countDownRoutine = LiftingRoutine(initialPosition + Vector3(0.0F, floatingHeight, 0.0F));
}

// Overrides call this before putting on their look, since clearing the effects afterwards could
// strip it again.
void LiftingDeathState::StartEffect() {
    SetCompleted(false);
    EffectsView()->RemoveAllEffects();
}

Engine::Routine LiftingDeathState::LiftingRoutine(Vector3 targetPosition) {
    EnemyCharacterView& enemy = *CharacterView();
    // Zero health gives the full turn, so with the defaults the body makes five turns in the 4
    // seconds before its death point.
    StartSpin(enemy.GetTransform(), 0.0F);
    if (liftingFxPrefab) {
        // The delay keeps the shrinking clear of the growth: with the defaults it starts 0.5 + 1 +
        // 3 = 4.5 seconds into the lift.
        Engine::Transform& fx = *SpawnLiftEffect();
        (void)Engine::Tween::Scale(fx, 0.0F, completionDuration)
            .SetEase(completionEase)
            .SetDelay(fxScaleDuration + riseDuration + floatingDuration);
    }
    riseTween = Engine::Tween::Move(enemy.GetTransform(), targetPosition, riseDuration).SetEase(risingEase);
    co_await Engine::Seconds(riseDuration);
    co_await Engine::Seconds(floatingDuration);
    OnDeathPoint();
    // Real time: the spin winds down on screen even while the game runs slowly.
    Engine::Tween spin = rotationTween;
    (void)Engine::Tween::DelayedCall(completionDuration / 3.0F, [spin] {
        // The handle is captured by value, so this call needs nothing from the state. By default
        // it comes about 0.17 seconds after the death point.
        spin.Kill();
    }).SetUpdate(Engine::UpdateMode::RealTime);
    co_await Engine::Seconds(completionDuration);
    CompleteEffect();
}

void LiftingDeathState::OnDeathPoint() {
    Fracture();
    CharacterView()->ragdoll->ToggleOff();
}

void LiftingDeathState::Fracture() {
    EnemyCharacterView& enemy = *CharacterView();
    EnemyEffectsView& view = *enemy.effectsView;
    for (FracturePart* part : GetFractureParts(view)) {
        // Moved out to the enemy's own parent, the piece no longer follows the enemy's transform.
        part->SetParent(enemy.GetTransform().GetParent());
        if (Engine::Renderer* body = view.MaterialsController->targetRenderer.Get()) {
            view.MaterialsController->ChangeMainMaterialsTo(body->GetMaterial());
            // The pieces wear the look the body had at the top.
            part->SetMainMaterial(body->GetMaterial());
        }
        // The break point is the enemy's position in the piece's own space, so it is worked out
        // per piece.
        const Vector3 local = part->GetTransform().InverseTransformPoint(enemy.GetTransform().GetPosition());
        (void)part->Fracture(local, 0.0F);
    }
}

// Unlike the surviving lift, this restores no materials: the body keeps its look unless an
// override takes it off.
void LiftingDeathState::CompleteEffect() {
    StopLiftEffects();
    SetCompleted(true);
}

// There is no fall back here. Killing both tweens leaves the body at the height it had reached.
Task<> LiftingDeathState::Exit() {
    co_await Effects::DeadState::Exit();
    countDownRoutine.Stop();
    riseTween.Kill();
    StopSpin();
    CompleteEffect();
}

void FireLiftingDeathState::Describe(Engine::TypeBuilder<FireLiftingDeathState>& type) {
    type.Base<LiftingDeathState>();
    FireLook::DescribeOn(type);
}

void FireLiftingDeathState::StartEffect() {
    LiftingDeathState::StartEffect();
    FireLook::PutOn(*this);
}

void IceLiftingDeathState::Describe(Engine::TypeBuilder<IceLiftingDeathState>& type) {
    type.Base<LiftingDeathState>();
    IceLook::DescribeOn(type);
}

void IceLiftingDeathState::StartEffect() {
    LiftingDeathState::StartEffect();
    IceLook::PutOn(*this);
}

void IceLiftingDeathState::CompleteEffect() {
    LiftingDeathState::CompleteEffect();
    if (EffectsView() != nullptr) {
        IceLook::TakeOff(*this);
    }
}

void LavaLiftingDeathState::Describe(Engine::TypeBuilder<LavaLiftingDeathState>& type) {
    type.Base<LiftingDeathState>().Field("smokeFx", &LavaLiftingDeathState::smokeFx);
    FireLook::DescribeOn(type);
}

void LavaLiftingDeathState::StartEffect() {
    LiftingDeathState::StartEffect();
    FireLook::PutOn(*this);
}

void LavaLiftingDeathState::OnDeathPoint() {
    EnemyCharacterView& enemy = *CharacterView();
    // The lift effect lies outside the enemy: stop it now, as the hidden enemy takes this routine with it.
    StopLiftEffects();
    // Completion has to be reported before the enemy is hidden, because the routine stops with it
    // and never reaches its own `CompleteEffect`.
    SetCompleted(true);
    enemy.GetObject().SetActive(false);
    SpawnPooledEffect(smokeFx, enemy.GetTransform().GetPosition());
}

void ThunderLiftingDeathState::Describe(Engine::TypeBuilder<ThunderLiftingDeathState>& type) {
    type.Base<LiftingDeathState>();
    ThunderLook::DescribeOn(type);
    type.Field("pushForce", &ThunderLiftingDeathState::pushForce);
}

void ThunderLiftingDeathState::StartEffect() {
    LiftingDeathState::StartEffect();
    ThunderLook::PutOn(*this);
}

// Replaces the default ending, so the body is thrown whole instead of being fractured.
void ThunderLiftingDeathState::OnDeathPoint() {
    EnemyCharacterView& enemy = *CharacterView();
    enemy.ragdoll->Push(enemy.GetTransform().GetPosition(), Vector3(0.0F, 1.0F, 0.0F), pushForce);
}

void ThunderLiftingDeathState::CompleteEffect() {
    LiftingDeathState::CompleteEffect();
    if (EnemyCharacterView* enemy = CharacterView()) {
        // Clears only the animator's flag; `ThunderLook::TakeOff`, which the surviving lift calls,
        // is not used here.
        enemy->animator->SetIsElectrocuted(false);
    }
}

void BlackholeWindLiftingDeathState::Describe(Engine::TypeBuilder<BlackholeWindLiftingDeathState>& type) {
    type.Base<LiftingDeathState>().Field("pushForce", &BlackholeWindLiftingDeathState::pushForce);
}

void BlackholeWindLiftingDeathState::OnDeathPoint() {
    EnemyCharacterView& enemy = *CharacterView();
    const int side = Toolkit::ViewRandom().Range(-1, 1);
    // A draw of -1 throws the body to the left and any other to the right, along the axis of this
    // state's own transform. The force is 0 by default, so its strength comes from the `pushForce`
    // field.
    const Vector3 right = GetTransform().GetRight() * (side == -1 ? -1.0F : 1.0F);
    enemy.ragdoll->Push(enemy.GetBounds().centre, right, pushForce);
}

}  // namespace Kestrova::Vortane::Game
