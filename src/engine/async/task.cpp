#include "engine/async/task.h"

namespace Engine::Detail {

bool TaskStateBase::Finish(Status outcome) {
    if (status != Status::Pending) {
        return false;
    }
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
