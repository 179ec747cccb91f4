/*
 * Puts timed conditions on a surviving enemy: burning, frozen, electrocuted, poisoned, stoned and
 * slowed down. Enter clears the completed flag, applies the look, the face or the change of speed,
 * and starts a countdown that the state holds in countDownRoutine; it returns a finished task, so
 * nothing waits there for the duration. When the time runs out, the countdown itself ends the
 * effect and sets the flag. Exit stops the countdown first, so that a late end cannot strip the
 * look of the state that follows. How much Exit itself undoes differs from state to state.
 */
#include "game/enemies/deaths/timed_status_states.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "framework/utils/tools.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_countdown.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

namespace {

/// The cross-fade back to the animator state that played before an effect chose its own.
constexpr float CrossFadeBackSeconds = 0.1F;

// Dereferences both steps unchecked, so the enemy must have an animator view with an Animator
// component behind it.
Engine::Animator& AnimatorOf(EnemyCharacterView& enemy) {
    return *enemy.animator->GetAnimatorComponent();
}

}  // namespace

void BurningState::Describe(Engine::TypeBuilder<BurningState>& type) {
    type.Base<EntityEffectsState>();
    FireLook::DescribeOn(type);
    type.Field("burnDuration", &BurningState::burnDuration);
}

Task<> BurningState::Enter() {
    SetCompleted(false);
    FireLook::PutOn(*this);
    countDownRoutine = CountDownEachFrame(*this, burnDuration, [this] { End(); });
    return Engine::CompletedTask();
}

// Runs from the countdown alone. Exit does not call it, so flames and materials come off here only
// when the full burnDuration has passed.
void BurningState::End() {
    EnemyEffectsView& view = *EffectsView();
    view.RemoveAllParticles();
    view.ReturnInitialMaterials();
    view.MaterialsController->ReturnInitialMainMaterials();
    SetCompleted(true);
}

// Sets the flag as well, so a fire left after 1 of its 3 seconds counts as completed just like one
// that burned out. After a natural end this simply sets it again.
Task<> BurningState::Exit() {
    countDownRoutine.Stop();
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    SetCompleted(true);
    return Engine::CompletedTask();
}

void FrozenState::Describe(Engine::TypeBuilder<FrozenState>& type) {
    type.Base<EntityEffectsState>().Field("duration", &FrozenState::duration);
    IceLook::DescribeOn(type);
}

Task<> FrozenState::Enter() {
    SetCompleted(false);
    IceLook::PutOn(*this);
    (void)CharacterView()->movement->ChangeMovesSpeedMultiplierTo(0.0F);
    // The slowdown started above is not awaited, so the time the enemy takes to come to rest is
    // part of the duration, not added to it.
    countDownRoutine = CountDownEachFrame(*this, duration, [this] { End(); });
    return Engine::CompletedTask();
}

// Speed goes back to the plain multiplier 1, not to the value the enemy had before the frost;
// SlowDownState, by contrast, remembers its own.
void FrozenState::End() {
    EnemyCharacterView& enemy = *CharacterView();
    enemy.effectsView->RemoveAllEffects();
    RestoreMovesSpeed(enemy, 1.0F);
    IceLook::TakeOff(*this);
    SetCompleted(true);
}

Task<> FrozenState::Exit() {
    countDownRoutine.Stop();
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    SetCompleted(true);
    return Engine::CompletedTask();
}

void ElectrocutedState::Describe(Engine::TypeBuilder<ElectrocutedState>& type) {
    type.Base<EntityEffectsState>();
    ThunderLook::DescribeOn(type);
    type.Field("duration", &ElectrocutedState::duration);
}

// Movement is halted with InstantStop instead of a multiplier of 0, which is why Release resumes
// the requested speed and restores no multiplier.
Task<> ElectrocutedState::Enter() {
    SetCompleted(false);
    CharacterView()->movement->InstantStop();
    ThunderLook::PutOn(*this);
    countDownRoutine = CountDownEachFrame(*this, duration, [this] { End(); });
    return Engine::CompletedTask();
}

// Shared by End and Exit. After a natural end both run, so each step here has to bear being done
// twice in a row.
void ElectrocutedState::Release() {
    EnemyCharacterView& enemy = *CharacterView();
    // A dead enemy stays where it fell; one that was waiting waits on.
    if (enemy.Status != EnemyStatus::IsDead) {
        enemy.movement->InstantResumeRequestedSpeed();
    }
    ThunderLook::TakeOff(*this);
    enemy.effectsView->MaterialsController->ReturnInitialMainMaterials();
}

// Only this path clears the sparks; Exit calls Release without RemoveAllEffects.
void ElectrocutedState::End() {
    Release();
    EffectsView()->RemoveAllEffects();
    SetCompleted(true);
}

Task<> ElectrocutedState::Exit() {
    countDownRoutine.Stop();
    // The view can be gone by the time the state is left, and Release dereferences it; the flag
    // below is set either way.
    if (CharacterView() != nullptr) {
        Release();
    }
    SetCompleted(true);
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    return Engine::CompletedTask();
}

void ElectrocutedFrozenState::Describe(Engine::TypeBuilder<ElectrocutedFrozenState>& type) {
    type.Base<EntityEffectsState>()
        .Field("electroFxPrefab", &ElectrocutedFrozenState::electroFxPrefab)
        .Field("bodyEffectMaterial", &ElectrocutedFrozenState::bodyEffectMaterial)
        .Field("skeletonEffectMaterial", &ElectrocutedFrozenState::skeletonEffectMaterial)
        .Field("duration", &ElectrocutedFrozenState::duration);
}

Task<> ElectrocutedFrozenState::Enter() {
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetElectrocuted);
    EnemyCharacterView& enemy = *CharacterView();
    (void)enemy.movement->ChangeMovesSpeedMultiplierTo(0.0F);
    EnemyEffectsView& view = *enemy.effectsView;
    // Has to come before the sparks are spawned further down, or it would clear them together with
    // the leftovers of the previous effect.
    view.RemoveAllEffects();
    view.MaterialsController->ChangeMainMaterialsTo(bodyEffectMaterial);
    view.SkeletonMaterialsController->ChangeMainMaterialsTo(skeletonEffectMaterial);
    SpawnAtHeadAndElbows(view, electroFxPrefab);
    if (Toolkit::MaterialParameterController* frost = SelectedOverlay(view.FrozenMeshesController)) {
        (void)frost->ChangeToMax();
    }
    countDownRoutine = CountDownEachFrame(*this, duration, [this] { ChangeViewOnEnded(); });
    return Engine::CompletedTask();
}

// Serves both as the countdown's callback and as the body of Exit, so it runs twice when the shock
// ends by itself and the state is then left. Without a view there is nothing to restore, but the
// state is still marked completed.
void ElectrocutedFrozenState::ChangeViewOnEnded() {
    if (EnemyCharacterView* enemy = CharacterView()) {
        EnemyEffectsView& view = *enemy->effectsView;
        if (Toolkit::MaterialParameterController* frost = SelectedOverlay(view.FrozenMeshesController)) {
            (void)frost->ChangeToMin();
        }
        RestoreMovesSpeed(*enemy, 1.0F);
        view.MaterialsController->ReturnInitialMainMaterials();
        view.SkeletonMaterialsController->ReturnInitialMainMaterials();
        view.RemoveAllEffects();
    }
    SetCompleted(true);
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
}

Task<> ElectrocutedFrozenState::Exit() {
    countDownRoutine.Stop();
    ChangeViewOnEnded();
    return Engine::CompletedTask();
}

void PoisonedState::Describe(Engine::TypeBuilder<PoisonedState>& type) {
    type.Base<EntityEffectsState>()
        .Field("effectsSetup", &PoisonedState::effectsSetup)
        .Field("duration", &PoisonedState::duration)
        .Field("slowDownRange", &PoisonedState::slowDownRange);
}

// Health is read once, on entry, so damage taken while poisoned does not change the slowdown. With
// the default range of 0.3 to 1.0, an enemy at half health moves at 0.3 + 0.7 * 0.5 = 0.65, and
// one at full health is not slowed.
Task<> PoisonedState::Enter() {
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetFreezing);
    EnemyCharacterView& enemy = *CharacterView();
    // The healthier the enemy, the less the poison slows it: full health is the upper end of the range.
    const float health = std::clamp(enemy.damageHandler->CurrentNormalizedHealth(), 0.0F, 1.0F);
    (void)enemy.movement->ChangeMovesSpeedMultiplierTo(slowDownRange.Lerp(health));
    enemy.effectsView->ApplyEffectsSetup(effectsSetup);
    countDownRoutine = CountDownTimed(*this, duration, [this] { End(); });
    return Engine::CompletedTask();
}

void PoisonedState::End() {
    EffectsView()->RemoveAllEffects();
    SetCompleted(true);
}

Task<> PoisonedState::Exit() {
    countDownRoutine.Stop();
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    // Effects are removed here too, so the look also goes when the poison is cut short. The check
    // covers a view that no longer exists.
    if (EnemyEffectsView* view = EffectsView()) {
        view->RemoveAllEffects();
    }
    SetCompleted(true);
    return Engine::CompletedTask();
}

void StonedState::Describe(Engine::TypeBuilder<StonedState>& type) {
    type.Base<EntityEffectsState>()
        .Field("duration", &StonedState::duration)
        .Field("targetSpeed", &StonedState::targetSpeed)
        .Field("useGoldMeshes", &StonedState::useGoldMeshes)
        .Field("targetMeshesValue", &StonedState::targetMeshesValue)
        .Field("effectsSetup", &StonedState::effectsSetup);
}

Task<> StonedState::Enter() {
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetFreezing);
    EnemyCharacterView& enemy = *CharacterView();
    (void)enemy.movement->ChangeMovesSpeedMultiplierTo(targetSpeed);
    enemy.effectsView->ApplyEffectsSetup(effectsSetup);
    // The golden overlay is optional twice over: the flag must be set and an overlay must be
    // selected. It goes to targetMeshesValue, which may be less than its maximum.
    if (useGoldMeshes) {
        if (Toolkit::MaterialParameterController* gold = SelectedOverlay(enemy.effectsView->GoldenMeshesController)) {
            (void)gold->ChangeValueTo(targetMeshesValue);
        }
    }
    countDownRoutine = CountDownEachFrame(*this, duration, [this] { End(); });
    return Engine::CompletedTask();
}

// Mirrors Enter, so useGoldMeshes must not change in between: if it were cleared midway, the
// overlay raised there would not be lowered here.
void StonedState::End() {
    EnemyCharacterView& enemy = *CharacterView();
    enemy.effectsView->RemoveAllEffects();
    RestoreMovesSpeed(enemy, 1.0F);
    if (useGoldMeshes) {
        if (Toolkit::MaterialParameterController* gold = SelectedOverlay(enemy.effectsView->GoldenMeshesController)) {
            (void)gold->ChangeToMin();
        }
    }
    SetCompleted(true);
}

Task<> StonedState::Exit() {
    countDownRoutine.Stop();
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    SetCompleted(true);
    return Engine::CompletedTask();
}

void SlowDownState::Describe(Engine::TypeBuilder<SlowDownState>& type) {
    type.Base<EntityEffectsState>()
        .Field("duration", &SlowDownState::duration)
        .Field("useAnimations", &SlowDownState::useAnimations)
        .Field("targetAnimatorStateNames", &SlowDownState::targetAnimatorStateNames)
        .Field("headFx", &SlowDownState::headFx);
}

Task<> SlowDownState::Enter() {
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    EnemyCharacterView& enemy = *CharacterView();
    if (headFx) {
        enemy.effectsView->SpawnParticles(headFx, *enemy.effectsView->HeadParticlesPlaceholder);
    }
    // Must be read before the ramp starts, since the ramp overwrites the multiplier and scales
    // each step from this value.
    cachedSpeedMultiplier = enemy.movement->GetMovesSpeedMultiplier();
    countDownRoutine = EffectCountDown(duration);
    return Engine::CompletedTask();
}

// Lowers the multiplier in a straight line: from 0.8 over 3 seconds, it is 0.8 on the first pass
// and 1.5 * 0.8 / 3 = 0.4 halfway. The loop stops before writing 0, and a duration of 0 skips it,
// so there is no division by zero.
Engine::Routine SlowDownState::EffectCountDown(float maxTime) {
    float left = maxTime;
    while (left > 0.0F) {
        CharacterView()->movement->InstantChangeMovesSpeedMultiplierTo(left * cachedSpeedMultiplier / maxTime);
        left -= Engine::Scheduler::Current().GetClock().GetDeltaTime();
        co_await Engine::EndOfFrame();
    }
    if (!useAnimations) {
        ExitState();
        co_return;
    }
    Engine::Animator& animator = AnimatorOf(*CharacterView());
    currentAnimationState = animator.GetCurrentStateFullPathHash();
    // With useAnimations set, targetAnimatorStateNames needs at least one name to draw from. The
    // current state's hash is stored first, because after the cross-fade it could no longer be
    // read.
    animator.CrossFade(Framework::RandomElement(targetAnimatorStateNames, Toolkit::ViewRandom()), CrossFadeBackSeconds);
    // The length is asked for only after the fade, when the chosen state has become the current
    // one. A 2-second animation therefore holds the enemy for about 2.1 seconds.
    co_await Engine::Seconds(CrossFadeBackSeconds);
    co_await Engine::Seconds(AnimatorOf(*CharacterView()).GetCurrentStateLength());
    ExitState();
    AnimatorOf(*CharacterView()).CrossFade(currentAnimationState, CrossFadeBackSeconds);
}

// Gives back the multiplier found on entry, so an enemy that came in at 0.8 leaves at 0.8 and not
// at 1.
void SlowDownState::ExitState() {
    EnemyCharacterView& enemy = *CharacterView();
    enemy.effectsView->RemoveAllEffects();
    RestoreMovesSpeed(enemy, cachedSpeedMultiplier);
    SetCompleted(true);
}

// Stopping the routine midway freezes the ramp where it is: left at half time, the enemy keeps
// half of its former multiplier until something else sets it.
Task<> SlowDownState::Exit() {
    countDownRoutine.Stop();
    SetCompleted(true);
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
