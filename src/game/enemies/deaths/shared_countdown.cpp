/*
 * Offers two coroutine countdowns that end in a callback, one stepping frame by frame and one
 * sleeping through a single timed wait.
 */
#include "game/enemies/deaths/shared_countdown.h"

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"

namespace Kestrova::Vortane::Game {

Engine::Routine CountDownEachFrame(Engine::Component& owner, float seconds, std::function<void()> onEnd) {
    (void)owner;
    float left = seconds;
    // With 0.05 seconds and frames of 0.02, `onEnd` follows the third step.
    while (left > 0.0F) {
        left -= Engine::Scheduler::Current().GetClock().GetDeltaTime();
        co_await Engine::EndOfFrame();
    }
    onEnd();
}

Engine::Routine CountDownTimed(Engine::Component& owner, float seconds, std::function<void()> onEnd) {
    (void)owner;
    co_await Engine::Seconds(seconds);
    onEnd();
}

}  // namespace Kestrova::Vortane::Game
