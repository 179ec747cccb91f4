#include "game/player/character/hands_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Kestrova::Vortane::Game {
namespace {

const std::int32_t runTrigger = Engine::AnimatorHash("RunTrigger");
const std::int32_t jumpTrigger = Engine::AnimatorHash("JumpTrigger");
const std::int32_t runningSpeedParameter = Engine::AnimatorHash("RunningSpeed");
const std::int32_t movementTimeLeftParameter = Engine::AnimatorHash("MovementTimeLeft");

}  // namespace

void HandsAnimator::TriggerRun() {
    Trigger(runTrigger);
}

void HandsAnimator::TriggerJump() {
    Trigger(jumpTrigger);
}

void HandsAnimator::SetRunningSpeed(float value) {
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
    if (Engine::Animator* animator = GetAnimatorComponent()) {
        animator->SetFloat(parameter, value);
    }
}

Engine::Task<> CharacterHandsView::ResetRotation() {
    Engine::Transform* anchor = rotationAnchor.Get();
    if (anchor == nullptr) {
        co_return;
    }
    co_await Engine::Tween::LocalRotate(*anchor, Engine::QuaternionIdentity(), 0.2F).AsTask();
}

HandsAnimator& CharacterHandsView::GetHandsAnimator() const {
    HandsAnimator* animator = handsAnimator.Get();
    if (animator == nullptr) {
        throw Engine::Error(Engine::Format("\"{0}\" has no hands animator.", GetObject().GetPath()));
    }
    return *animator;
}

}  // namespace Kestrova::Vortane::Game
