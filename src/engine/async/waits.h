#pragma once

#include <concepts>
#include <functional>

#include "engine/async/scheduler.h"

namespace Engine {

namespace Detail {

/// Whether the coroutine of `handle` is a routine, whose waits count game time.
template <class Promise>
bool IsRoutine(std::coroutine_handle<Promise> handle) {
    if constexpr (std::derived_from<Promise, Frame>) {
        return handle.promise().IsRoutine();
    } else {
        return false;
    }
}

/// The shape of every wait below: it suspends into one of the scheduler's queues and leaves it when its frame goes.
template <class Enqueue>
class QueuedWait {
public:
    explicit QueuedWait(bool isReady, Enqueue enqueue) : ready(isReady), enqueueTo(std::move(enqueue)) {}

    bool await_ready() const { return ready; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        wakeup.handle = handle;
        enqueueTo(Scheduler::Current(), wakeup, IsRoutine(handle));
    }
    void await_resume() const {}

    Wakeup& GetWakeup() { return wakeup; }

private:
    bool ready;
    Enqueue enqueueTo;
    Wakeup wakeup;
};

}  // namespace Detail

/// Resumes in the update of a later frame; waits that begin in one frame end in their order.
inline auto NextFrame() {
    return Detail::QueuedWait(
        false, [](Scheduler& scheduler, Wakeup& wakeup, bool /*inRoutine*/) { scheduler.WaitNextFrame(wakeup); });
}

/// Resumes at the end of this frame, after everything has been drawn.
inline auto EndOfFrame() {
    return Detail::QueuedWait(
        false, [](Scheduler& scheduler, Wakeup& wakeup, bool /*inRoutine*/) { scheduler.WaitEndOfFrame(wakeup); });
}

/// Resumes after the next physics step.
inline auto NextPhysicsStep() {
    return Detail::QueuedWait(
        false, [](Scheduler& scheduler, Wakeup& wakeup, bool /*inRoutine*/) { scheduler.WaitPhysicsStep(wakeup); });
}

/// Seconds of real time, unaffected by the time scale and pauses; in a routine, seconds of game time. 0 or less
/// resumes in a later frame.
inline auto Seconds(double seconds) {
    return Detail::QueuedWait(false, [seconds](Scheduler& scheduler, Wakeup& wakeup, bool inRoutine) {
        if (seconds <= 0.0) {
            scheduler.WaitNextFrame(wakeup);
        } else if (inRoutine) {
            scheduler.WaitGameTime(wakeup, scheduler.GetClock().GetTime() + seconds);
        } else {
            scheduler.WaitRealTime(wakeup, scheduler.GetClock().GetRealTime() + seconds);
        }
    });
}

/// Seconds of game time, which stand still at time scale 0. 0 or less resumes in a later frame.
inline auto GameSeconds(double seconds) {
    return Detail::QueuedWait(false, [seconds](Scheduler& scheduler, Wakeup& wakeup, bool /*inRoutine*/) {
        if (seconds <= 0.0) {
            scheduler.WaitNextFrame(wakeup);
        } else {
            scheduler.WaitGameTime(wakeup, scheduler.GetClock().GetTime() + seconds);
        }
    });
}

/// Goes on at once if `condition` holds; otherwise asks it once a frame, from the next frame on, until it does.
inline auto Until(std::function<bool()> condition) {
    const bool ready = condition();
    return Detail::QueuedWait(
        ready, [condition = std::move(condition)](Scheduler& scheduler, Wakeup& wakeup, bool /*inRoutine*/) {
            wakeup.ready = condition;
            scheduler.WaitNextFrame(wakeup);
        });
}

}  // namespace Engine
