/*
 * Drives the first-person hands, in two halves: animation and turning. The named triggers and
 * floats go through Trigger or Send, which look the animator up at the moment of the call. The
 * turning half moves one rotation anchor with tweens wrapped as tasks, so a caller can await a
 * turn or let it run. RotateInPointDirection only works out a rotation and leaves the turn to
 * RotateTo, while ResetRotation works in local space with its own fixed time.
 */
#include "game/player/character/hands_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/common/required.h"

namespace Kestrova::Vortane::Game {
namespace {

// These strings must match the animator's parameter names exactly, since only their hashes are
// passed on.
const std::int32_t runTrigger = Engine::AnimatorHash("RunTrigger");
const std::int32_t jumpTrigger = Engine::AnimatorHash("JumpTrigger");
const std::int32_t katanaSelectionTrigger = Engine::AnimatorHash("KatanaSelectionTrigger");
const std::int32_t castSelectionTrigger = Engine::AnimatorHash("CastSelectionTrigger");
const std::int32_t downsideCastSelectionTrigger = Engine::AnimatorHash("DownsideCastSelectionTrigger");
const std::int32_t integratedSwordsSelectionTrigger = Engine::AnimatorHash("IntegratedSwordsSelectionTrigger");
const std::int32_t handGunSelectionTrigger = Engine::AnimatorHash("HandGunSelectionTrigger");
const std::int32_t swapTrigger = Engine::AnimatorHash("SwapTrigger");
const std::int32_t attackTrigger = Engine::AnimatorHash("AttackTrigger");
const std::int32_t overviewTrigger = Engine::AnimatorHash("OverviewTrigger");
const std::int32_t runningSpeedParameter = Engine::AnimatorHash("RunningSpeed");
const std::int32_t movementTimeLeftParameter = Engine::AnimatorHash("MovementTimeLeft");

/// Below this the two rotations count as one, and no turn is made.
constexpr float sameRotationDot = 0.999999F;

}  // namespace

void HandsAnimator::TriggerRun() {
    Trigger(runTrigger);
}

void HandsAnimator::TriggerJump() {
    Trigger(jumpTrigger);
}

void HandsAnimator::TriggerKatanaSelection() {
    Trigger(katanaSelectionTrigger);
}

void HandsAnimator::TriggerCastSelection() {
    Trigger(castSelectionTrigger);
}

void HandsAnimator::TriggerDownsideCastSelection() {
    Trigger(downsideCastSelectionTrigger);
}

void HandsAnimator::TriggerIntegratedSwordsSelection() {
    Trigger(integratedSwordsSelectionTrigger);
}

void HandsAnimator::TriggerHandGunSelection() {
    Trigger(handGunSelectionTrigger);
}

void HandsAnimator::TriggerSwap() {
    Trigger(swapTrigger);
}

void HandsAnimator::TriggerAttack() {
    Trigger(attackTrigger);
}

void HandsAnimator::TriggerOverview() {
    Trigger(overviewTrigger);
}

void HandsAnimator::PlayAttack(std::string_view stateName) {
    // The clip is asked for before listeners hear of it. TriggerAttack raises no such event, so it
    // does not tell them that an attack point will come.
    Play(stateName);
    OnAttackStarted.Raise();
}

void HandsAnimator::SetRunningSpeed(float value) {
    // A value of 1 is kept, while 0, a negative or NaN fails the comparison and becomes -1.
    runningSpeed = value > FloatTolerance ? value : -1.0F;
    Send(runningSpeedParameter, runningSpeed);
}

void HandsAnimator::SetMovementTimeLeft(float value) {
    movementTimeLeft = value > FloatTolerance ? value : 0.0F;
    Send(movementTimeLeftParameter, movementTimeLeft);
}

void HandsAnimator::Trigger(std::int32_t parameter) {
    if (Engine::Animator* animator = GetAnimatorComponent()) {
        animator->SetTrigger(parameter);
    }
}

void HandsAnimator::Send(std::int32_t parameter, float value) {
    // With no animator nothing is sent, yet the setters have already stored the value, so the
    // getters still return it.
    if (Engine::Animator* animator = GetAnimatorComponent()) {
        animator->SetFloat(parameter, value);
    }
}

Engine::Task<> CharacterHandsView::RotateInPointDirection(Engine::Vector3 directionPoint) {
    const Engine::Transform& anchor = Required(rotationAnchor, *this, "rotation anchor");
    return RotateTo(Engine::LookRotation(directionPoint - anchor.GetPosition(), Engine::Vector3Up()));
}

Engine::Task<> CharacterHandsView::RotateTo(Engine::Quaternion targetRotation) {
    Engine::Transform& anchor = Required(rotationAnchor, *this, "rotation anchor");
    // A quaternion and its negative are the same rotation, so abs picks the shorter way round.
    // Rounding can push the dot just past 1, where acos gives NaN, hence the cap.
    const float dot = std::min(std::abs(glm::dot(anchor.GetRotation(), targetRotation)), 1.0F);
    // The limit is a difference of about 0.16 degrees; closer than that, the task ends without a
    // tween.
    if (dot > sameRotationDot) {
        co_return;
    }
    const float angle = glm::degrees(2.0F * std::acos(dot));
    // The time grows with the angle: a quarter turn has a dot of about 0.707, so 90 degrees, and
    // at the default 3.6 takes 90 / 360 * 3.6 = 0.9 s.
    co_await Engine::Tween::Rotate(anchor, targetRotation, angle / 360.0F * rotationSpeed).AsTask();
}

Engine::Task<> CharacterHandsView::ResetRotation() {
    Engine::Transform* anchor = rotationAnchor.Get();
    // A missing anchor ends the task quietly here, where RotateTo asks for it through Required.
    if (anchor == nullptr) {
        co_return;
    }
    co_await Engine::Tween::LocalRotate(*anchor, Engine::QuaternionIdentity(), 0.2F).AsTask();
}

HandsAnimator& CharacterHandsView::GetHandsAnimator() const {
    return Required(handsAnimator, *this, "hands animator");
}

HandsEffectsView& CharacterHandsView::GetEffectsView() const {
    return Required(effectsView, *this, "hands effects view");
}

SelectedSkinSwitcher& CharacterHandsView::GetHandsMeshSwitcher() const {
    return GetEffectsView().GetHandsMeshSwitcher();
}

Engine::Transform& CharacterHandsView::GetHandsCastAnchor() const {
    return Required(handsCastAnchor, *this, "cast anchor");
}

}  // namespace Kestrova::Vortane::Game
