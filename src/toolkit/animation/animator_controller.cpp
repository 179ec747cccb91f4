/*
 * Plays animator states by name and keeps a random number that is redrawn at a fixed interval.
 * Each draw goes to the animator's "RandomNumber" parameter and is also remembered for PlayRandom,
 * which makes no draw of its own: two calls between draws with the same list pick the same state.
 */
#include "toolkit/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Routine;

const std::int32_t AnimatorController::RandomNumberParam = Engine::AnimatorHash("RandomNumber");

void AnimatorController::SetRandomNumber(float value) {
    // Remembered even without an animator.
    randomNumber = value;
    if (Engine::Animator* animator = targetAnimator.Get()) {
        animator->SetFloat(RandomNumberParam, value);
    }
}

void AnimatorController::Play(std::string_view stateName) {
    if (!targetAnimator) {
        throw Engine::Error(Engine::Format("'{0}' has no Animator to play \"{1}\" on: add one to its object.",
                                           GetObject().GetName(), stateName));
    }
    targetAnimator->Play(stateName);
}

void AnimatorController::PlayRandom(std::span<const std::string> statesNames) {
    if (statesNames.empty()) {
        throw Engine::Error(
            Engine::Format("'{0}' was asked to play a random state of an empty list.", GetObject().GetName()));
    }
    const int count = static_cast<int>(statesNames.size());
    // Scales the number to an index: with 4 names, 0.6 gives 2.4 and so index 2. A number of
    // exactly 1 would give 4, one past the end, and is clamped to 3.
    const int index = std::clamp(static_cast<int>(std::floor(randomNumber * static_cast<float>(count))), 0, count - 1);
    Play(statesNames[static_cast<std::size_t>(index)]);
}

void AnimatorController::Created() {
    // Looked up before the routine is created, so that its first draw can reach the animator.
    targetAnimator = GetComponent<Engine::Animator>();
    randomsUpdateRoutine = UpdateRandoms();
}

void AnimatorController::Destroyed() {
    // The routine loops forever and uses this object, so it has to end here.
    randomsUpdateRoutine.Stop();
}

Routine AnimatorController::UpdateRandoms() {
    for (;;) {
        SetRandomNumber(GetRandom().Range(randomsRange.x, randomsRange.y));
        co_await Engine::Seconds(randomsUpdateTime);
    }
}

Engine::Random& AnimatorController::GetRandom() {
    Engine::Application* application = Engine::Application::TryCurrent();
    // Without a running application the component's own generator is used.
    return application != nullptr ? application->GetRandom() : ownRandom;
}

}  // namespace Kestrova::Vortane::Toolkit
