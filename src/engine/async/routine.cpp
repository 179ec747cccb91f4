/*
 * Starts, refuses and stops routines. The handle is made first, then MayStart decides at the
 * initial suspension whether the body runs; a refused frame is destroyed there, so the caller's
 * handle reports that it is not running.
 */
#include "engine/async/routine.h"

#include "engine/core/log.h"

namespace Engine {

Routine Routine::promise_type::get_return_object() {
    // Frame::Cancel destroys through this handle, so it must be set before the body can run.
    SetHandle(std::coroutine_handle<promise_type>::from_promise(*this));
    return Routine(*this);
}

bool Routine::promise_type::MayStart() const {
    const CoroutineOwner* owner = GetOwner();
    if (owner == nullptr) {
        Log::Error(
            "A routine was started that is not a member function of a component, so nothing could end it. "
            "Make it a FireAndForget or a Task instead.");
        return false;
    }
    if (!owner->CanRunRoutines()) {
        Log::Error("A routine of {0} was not started, because it is inactive.", owner->DescribeOwner());
        return false;
    }
    return true;
}

void Routine::promise_type::unhandled_exception() const {
    Log::ReportUnhandled(std::current_exception());
}

void Routine::Stop() {
    // The frame pointer dangles once the routine has ended, so liveness is tested by slot and
    // generation first.
    if (IsRunning()) {
        frame->Cancel();
    }
}

}  // namespace Engine
