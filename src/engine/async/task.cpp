/*
 * Settles a task once and passes control to the coroutines waiting on it, which are resumed or
 * cancelled one by one inside the settling call.
 */
#include "engine/async/task.h"

#include "engine/async/scheduler.h"

namespace Engine::Detail {

void RequireMainThread() {
    const Scheduler* scheduler = Scheduler::TryCurrent();
    if (scheduler != nullptr && !scheduler->IsMainThread()) {
        throw Error(
            "Only the main thread can wait for a task or a frame: await ToMainThread() first, or hand the work to "
            "RunInBackground().");
    }
}

bool TaskStateBase::Finish(Status outcome) {
    if (status != Status::Pending) {
        return false;
    }
    // Set before a waiter runs, so that a resumed coroutine which awaits this task again finds it
    // done instead of queueing.
    status = outcome;
    // Whoever finishes a task holds it, so it outlives the waiters that this resumes or destroys.
    IntrusiveList<TaskWaiter> due;
    due.TakeAll(waiters);
    while (!due.IsEmpty()) {
        TaskWaiter& waiter = due.PopFront();
        if (outcome == Status::Cancelled) {
            waiter.frame->Cancel();
        } else {
            waiter.handle.resume();
        }
    }
    return true;
}

void TaskStateBase::Fail(std::exception_ptr failure) {
    if (status == Status::Pending) {
        // Stored ahead of Finish, because the waiters that it resumes rethrow this error at once.
        error = std::move(failure);
        Finish(Status::Faulted);
    }
}

void TaskStateBase::RethrowIfFaulted() const {
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace Engine::Detail
