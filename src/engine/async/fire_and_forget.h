#pragma once

#include "engine/async/frame.h"

namespace Engine {

/// A coroutine that nobody awaits. It starts at once; an error that leaves it is logged and reaches the
/// unhandled-error hook, and the frame goes on. As a member of a component it ends quietly with the component.
class FireAndForget {
public:
    class promise_type : public Frame {
    public:
        template <class... Args>
        explicit promise_type(Args&... args) : Frame(false, args...) {}

        FireAndForget get_return_object() {
            SetHandle(std::coroutine_handle<promise_type>::from_promise(*this));
            return {};
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        Detail::EndFrame final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() const;
    };
};

}  // namespace Engine
