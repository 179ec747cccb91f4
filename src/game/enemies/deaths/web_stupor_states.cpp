/*
 * Runs the web stupor on living and dead enemies: entry wraps the enemy and starts a countdown,
 * whose callback, CompleteState, ends the stupor and marks the state completed. The surviving
 * variant then puts speed and animation back, while the dead variants share one Enter and differ
 * in the Dissolve and CompleteState they plug into it. Ice and poison prepare a second death state
 * in Start and fire it at the end; fire and thunder throw the body instead. Exit stops the
 * countdown, so a state left early skips its own ending.
 */
#include "game/enemies/deaths/web_stupor_states.h"

#include "engine/animation/animator.h"
#include "framework/utils/tools.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_countdown.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

namespace {

/// The cross-fade back out of the struggle, whatever the way in took.
constexpr float CrossFadeBackSeconds = 0.1F;

// Follows each link without a check, so the state must already be bound to a character that has an
// animator.
Engine::Animator& AnimatorOf(const EntityEffectsState& state) {
    return *state.CharacterView()->animator->GetAnimatorComponent();
}

}  // namespace

void Web::Wrap(const EntityEffectsState& state) const {
    EnemyCharacterView& enemy = *state.CharacterView();
    // Without a selected overlay only the look is skipped: the enemy is still stopped and still
    // gets its effects setup. The result of the change is dropped, so wrapping does not wait for
    // the web to show fully.
    if (Toolkit::MaterialParameterController* web = SelectedOverlay(enemy.effectsView->WebMeshesController)) {
        (void)web->ChangeToMax();
    }
    enemy.movement->InstantChangeMovesSpeedMultiplierTo(0.0F);
    enemy.effectsView->ApplyEffectsSetup(effectsSetup);
}

void Web::SpawnWebEnd(const EntityEffectsState& state) const {
    const Engine::Transform& spine = *state.CharacterView()->ragdoll->ragdollBones.middleSpine;
    SpawnPooledEffect(webEndParticles, spine.GetPosition());
}

void Web::HideWeb(const EntityEffectsState& state) const {
    if (Toolkit::MaterialParameterController* web = SelectedOverlay(state.EffectsView()->WebMeshesController)) {
        (void)web->ChangeToMin();
    }
}

// Web is a plain struct and not a described base, so it adds its fields directly to the type being
// described.
void WebStuporState::Describe(Engine::TypeBuilder<WebStuporState>& type) {
    type.Base<EntityEffectsState>();
    Web::DescribeOn(type);
}

Task<> WebStuporState::Enter() {
    // Clears the mark that an earlier run left, since both CompleteState and Exit set it.
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    Wrap(*this);
    Engine::Animator& animator = AnimatorOf(*this);
    // Read before the cross-fade below, so that the hash names the interrupted animation and not
    // the struggle.
    currentAnimationState = animator.GetCurrentStateFullPathHash();
    animator.CrossFade(Framework::RandomElement(targetAnimatorStateNames, Toolkit::ViewRandom()), crossFadeTime);
    // The callback holds a bare `this`, which is why Exit has to stop the routine. Enter itself
    // returns a finished task at once; the stupor's end shows only in the completed mark.
    countDownRoutine = CountDownTimed(*this, duration, [this] { CompleteState(); });
    return Engine::CompletedTask();
}

void WebStuporState::CompleteState() {
    SpawnWebEnd(*this);
    CharacterView()->movement->InstantChangeMovesSpeedMultiplierTo(1.0F);
    AnimatorOf(*this).CrossFade(currentAnimationState, CrossFadeBackSeconds);
    HideWeb(*this);
    EffectsView()->RemoveAllEffects();
    // Set last, so that whoever sees the mark finds the enemy already freed.
    SetCompleted(true);
}

Task<> WebStuporState::Exit() {
    countDownRoutine.Stop();
    SetCompleted(true);
    return Engine::CompletedTask();
}

Task<> WebStuporDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    Wrap(*this);
    AnimatorOf(*this).CrossFade(Framework::RandomElement(targetAnimatorStateNames, Toolkit::ViewRandom()),
                                crossFadeTime);
    // Starts before the countdown and is not awaited, so the dissolve plays while the body
    // struggles.
    Dissolve();
    countDownRoutine = CountDownTimed(*this, duration, [this] { CompleteState(); });
}

Task<> WebStuporDeathState::Exit() {
    co_await Effects::DeadState::Exit();
    countDownRoutine.Stop();
    SetCompleted(true);
}

void FireWebStuporDeathState::Describe(Engine::TypeBuilder<FireWebStuporDeathState>& type) {
    type.Base<Effects::DeadState>();
    Web::DescribeOn(type);
    ModelJump::DescribeOn(type);
}

void FireWebStuporDeathState::Dissolve() {
    (void)EffectsView()->DissolveController->ChangeToMax();
}

// Unlike the other endings, this one leaves the overlay on; the dissolve was already sent to its
// maximum at entry.
void FireWebStuporDeathState::CompleteState() {
    SpawnWebEnd(*this);
    PerformModelJumping(*CharacterView());
    SetCompleted(true);
}

void IceWebStuporDeathState::Describe(Engine::TypeBuilder<IceWebStuporDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Inject(&IceWebStuporDeathState::EffectStateFactory)
        .Field("fractureEffectState", &IceWebStuporDeathState::fractureEffectState);
    Web::DescribeOn(type);
}

void IceWebStuporDeathState::Start() {
    // Made ahead of time, so that CompleteState only has to fire it. Both calls name the state by
    // the same template, and Add has to come first.
    fracture.Add(*this, *EffectStateFactory, fractureEffectState);
}

void IceWebStuporDeathState::CompleteState() {
    HideWeb(*this);
    SpawnWebEnd(*this);
    fracture.Fire(fractureEffectState);
    SetCompleted(true);
}

void PoisonWebStuporDeathState::Describe(Engine::TypeBuilder<PoisonWebStuporDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Inject(&PoisonWebStuporDeathState::EffectStateFactory)
        .Field("poisonedEffectState", &PoisonWebStuporDeathState::poisonedEffectState);
    Web::DescribeOn(type);
}

void PoisonWebStuporDeathState::Start() {
    poisoning.Add(*this, *EffectStateFactory, poisonedEffectState);
}

void PoisonWebStuporDeathState::Dissolve() {
    (void)EffectsView()->DissolveController->ChangeValueTo(0.5F);
}

void PoisonWebStuporDeathState::CompleteState() {
    HideWeb(*this);
    SpawnWebEnd(*this);
    poisoning.Fire(poisonedEffectState);
    SetCompleted(true);
}

void ThunderWebStuporDeathState::Describe(Engine::TypeBuilder<ThunderWebStuporDeathState>& type) {
    type.Base<Effects::DeadState>();
    Web::DescribeOn(type);
    type.Field("enemyEndMaterial", &ThunderWebStuporDeathState::enemyEndMaterial)
        .Field("skeletonEndMaterial", &ThunderWebStuporDeathState::skeletonEndMaterial);
    ModelJump::DescribeOn(type);
}

void ThunderWebStuporDeathState::CompleteState() {
    SpawnWebEnd(*this);
    PerformModelJumping(*CharacterView());
    HideWeb(*this);
    EnemyEffectsView& view = *EffectsView();
    // Body and skeleton have separate controllers, so each gets its own material. The swap comes
    // with the throw, after the struggle, and not at entry.
    view.MaterialsController->ChangeMainMaterialsTo(enemyEndMaterial);
    view.SkeletonMaterialsController->ChangeMainMaterialsTo(skeletonEndMaterial);
    SetCompleted(true);
}

}  // namespace Kestrova::Vortane::Game
