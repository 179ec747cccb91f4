/*
 * Decides by the calling thread whether a wait suspends, sleeps or is refused, and moves
 * coroutines to the pool. With no scheduler, every thread is treated as the main one.
 */
#include "engine/async/waits.h"

#include <chrono>
#include <thread>

#include "engine/async/thread_pool.h"
#include "engine/core/errors.h"

namespace Engine::Detail {
namespace {

bool IsOffMainThread() {
    const Scheduler* scheduler = Scheduler::TryCurrent();
    return scheduler != nullptr && !scheduler->IsMainThread();
}

}  // namespace

bool WaitOffMainThread(double realSeconds) {
    if (!IsOffMainThread()) {
        return false;
    }
    if (realSeconds < 0.0) {
        throw Error(
            "A pool thread cannot wait for a frame, a physics step or game time: await ToMainThread() before such a "
            "wait.");
    }
    if (realSeconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(realSeconds));
    }
    return true;
}

bool ToThreadPoolWait::await_ready() const {
    return IsOffMainThread();
}

void ToThreadPoolWait::Leave(Frame& frame, std::coroutine_handle<> handle) {
    Scheduler& scheduler = Scheduler::Current();
    // Must come before Submit: a pool thread may resume the coroutine, and even run it to its end,
    // before Submit returns.
    frame.LeaveFor(scheduler);
    scheduler.GetThreadPool().Submit([handle] { handle.resume(); });
}

bool ToMainThreadWait::await_ready() const {
    return !IsOffMainThread();
}

}  // namespace Engine::Detail
