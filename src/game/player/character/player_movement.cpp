/*
 * Moves the player to a point by running or jumping, with the hands animated to match.
 * PlayerMovementExecutor builds one object per way of moving and hands each request to the one
 * whose type fits. Both ways scale their reference duration by distance, start the hands' return
 * to rest without waiting for it, and then await a tween that reports the time left to the
 * animator on each update.
 */
#include "game/player/character/player_movement.h"

#include "engine/async/fire_and_forget.h"
#include "engine/async/scheduler.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/player/character/hands_view.h"

namespace Kestrova::Vortane::Game {
namespace {

double GameTime() {
    return Engine::Scheduler::Current().GetClock().GetTime();
}

}  // namespace

void PlayerMovement::UpdateHandsRotation() {
    // The hands turn back while the move goes on. The task is a parameter, not a capture, because
    // the coroutine keeps its parameters alive after this temporary lambda is gone.
    [](Engine::Task<> turn) -> Engine::FireAndForget { co_await std::move(turn); }(handsView.ResetRotation());
}

float PlayerMovement::DistanceFactor(const Engine::Transform& target, Engine::Vector3 endPoint) const {
    // A path twice the reference distance gives 2, so the pace stays the same on long and short
    // paths. The reference distance must not be zero.
    return glm::distance(target.GetPosition(), endPoint) / movementSettings.referenceDistance;
}

Engine::Task<> RunPlayerMovement::MoveTo(Engine::Transform& target, Engine::Vector3 endPoint) {
    const float duration = movementSettings.referenceRunningDuration * DistanceFactor(target, endPoint);
    UpdateHandsRotation();
    HandsAnimator& animator = handsView.GetHandsAnimator();
    animator.SetRunningSpeed(1.0F);
    animator.TriggerRun();
    const double startTime = GameTime();
    // The tween's callbacks hold a Ref rather than the reference above, since the hands may be
    // destroyed while it runs.
    Engine::Ref<HandsAnimator> hands = animator;
    co_await Engine::Tween::Move(target, endPoint, duration)
        .SetEase(movementSettings.runningEase)
        .OnUpdate([hands, duration, startTime] {
            if (HandsAnimator* alive = hands.Get()) {
                // With a duration of 2 s and 0.5 s gone, 1.5 is sent. An update that comes late
                // gives a negative number, which the setter turns into 0.
                alive->SetMovementTimeLeft(duration - static_cast<float>(GameTime() - startTime));
            }
        })
        .OnComplete([hands] {
            if (HandsAnimator* alive = hands.Get()) {
                // Zero is not above the tolerance, so the animator receives -1, its standing
                // value.
                alive->SetRunningSpeed(0.0F);
            }
        })
        .AsTask();
}

Engine::Task<> JumpPlayerMovement::MoveTo(Engine::Transform& target, Engine::Vector3 endPoint) {
    const float factor = DistanceFactor(target, endPoint);
    const float duration = movementSettings.referenceJumpingDuration * factor;
    // Height grows with distance as the duration does, so a jump half as long is also half as
    // high.
    const float jumpPower = movementSettings.referenceJumpPower * factor;
    HandsAnimator& animator = handsView.GetHandsAnimator();
    animator.TriggerJump();
    UpdateHandsRotation();
    const double startTime = GameTime();
    Engine::Ref<HandsAnimator> hands = animator;
    co_await Engine::Tween::Jump(target, endPoint, jumpPower, movementSettings.numJumps, duration)
        .SetEase(movementSettings.jumpingEase)
        .OnUpdate([hands, duration, startTime] {
            if (HandsAnimator* alive = hands.Get()) {
                alive->SetMovementTimeLeft(duration - static_cast<float>(GameTime() - startTime));
            }
        })
        .AsTask();
}

void PlayerMovementExecutor::Created() {
    CharacterHandsView* hands = handsView.Get();
    // Checked once at creation, so the movements can take plain references and Move need not check
    // again.
    if (hands == nullptr || movementSettings == nullptr) {
        throw Engine::Error(
            Engine::Format("\"{0}\" needs its hands view and movement settings to move.", GetObject().GetPath()));
    }
    movementMethods.push_back(std::make_unique<JumpPlayerMovement>(*hands, *movementSettings));
    movementMethods.push_back(std::make_unique<RunPlayerMovement>(*hands, *movementSettings));
}

Engine::Task<> PlayerMovementExecutor::Move(MovementType movementType, Engine::Vector3 endPoint) {
    for (const std::unique_ptr<IBaseMovement>& movement : movementMethods) {
        // The first match moves this component's own transform. A type that no movement answers to
        // ends the task with the player still in place.
        if (movement->GetMovementType() == movementType) {
            co_await movement->MoveTo(GetTransform(), endPoint);
            co_return;
        }
    }
}

}  // namespace Kestrova::Vortane::Game
