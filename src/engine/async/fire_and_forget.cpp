/*
 * Hands an exception that leaves the coroutine body to the log; final suspension then destroys the
 * frame.
 */
#include "engine/async/fire_and_forget.h"

#include "engine/core/log.h"

namespace Engine {

void FireAndForget::promise_type::unhandled_exception() const {
    Log::ReportUnhandled(std::current_exception());
}

}  // namespace Engine
