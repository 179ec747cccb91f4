#pragma once

#include <algorithm>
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

/// Off the main thread, where there are no frames: sleeps the pool thread for a wait in real time, and throws Error
/// for any other wait. Returns whether the wait is over, which it is on every other thread.
bool WaitOffMainThread(double realSeconds);

/// The shape of every wait below: it suspends into one of the scheduler's queues and leaves it when its frame goes.
/// `poolSeconds` is what the wait amounts to on a pool thread: seconds of real time, or less than 0 for a wait that
/// only the main thread can do.
template <class Enqueue>
class QueuedWait {
public:
    explicit QueuedWait(bool isReady, Enqueue enqueue, double poolSeconds = -1.0)
        : ready(isReady), enqueueTo(std::move(enqueue)), onPool(poolSeconds) {}

    bool await_ready() const { return ready || WaitOffMainThread(onPool); }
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
    double onPool;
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
/// resumes in a later frame. On a pool thread it goes on there: at once for 0 or less, else after sleeping.
inline auto Seconds(double seconds) {
    return Detail::QueuedWait(
        false,
        [seconds](Scheduler& scheduler, Wakeup& wakeup, bool inRoutine) {
            if (seconds <= 0.0) {
                scheduler.WaitNextFrame(wakeup);
            } else if (inRoutine) {
                scheduler.WaitGameTime(wakeup, scheduler.GetClock().GetTime() + seconds);
            } else {
                scheduler.WaitRealTime(wakeup, scheduler.GetClock().GetRealTime() + seconds);
            }
        },
        std::max(seconds, 0.0));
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

namespace Detail {

class ToThreadPoolWait {
public:
    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        Leave(FrameOf(handle), handle);
    }
    void await_resume() const {}

private:
    static void Leave(Frame& frame, std::coroutine_handle<> handle);
};

class ToMainThreadWait {
public:
    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        FrameOf(handle).ComeHome(Scheduler::Current(), handle);
    }
    void await_resume() const {}
};

}  // namespace Detail

/// Moves the coroutine to a pool thread, at once when it is on one already. What runs there must not touch the
/// scene, its owner or anything else of the main thread, as with RunInBackground; it may wait for seconds, which
/// sleep the pool thread, and must come back with ToMainThread() before it waits for a frame or a task. A
/// coroutine that ends there completes on the main thread, and one cancelled meanwhile ends once it is back.
inline Detail::ToThreadPoolWait ToThreadPool() {
    return {};
}

/// Moves the coroutine back to the main thread, where it resumes at the next point where posted work runs; at
/// once when it is on the main thread.
inline Detail::ToMainThreadWait ToMainThread() {
    return {};
}

}  // namespace Engine
