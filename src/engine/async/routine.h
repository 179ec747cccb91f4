#pragma once

#include "engine/async/frame.h"

namespace Engine {

/// A component's coroutine that also ends when the component is deactivated, and whose waits count game time.
/// Its first step runs inside the call that starts it. The value it returns is its handle: stopping an empty or
/// finished handle is harmless, and a routine may stop itself, which takes effect at its next wait.
class Routine {
public:
    class promise_type : public Frame {
    public:
        template <class... Args>
        explicit promise_type(Args&... args) : Frame(true, args...) {}

        Routine get_return_object();
        /// Refuses to run, with a logged error, outside an active component.
        auto initial_suspend() noexcept {
            struct Start {
                bool allowed;
                bool await_ready() const noexcept { return allowed; }
                void await_suspend(std::coroutine_handle<> handle) const noexcept { handle.destroy(); }
                void await_resume() const noexcept {}
            };
            return Start{MayStart()};
        }
        Detail::EndFrame final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() const;

    private:
        bool MayStart() const;
    };

    Routine() = default;

    /// Ends the routine; it does not run again.
    void Stop();
    bool IsRunning() const { return frame != nullptr && Referable::IsAlive(slot, generation); }

private:
    explicit Routine(Frame& running) : frame(&running), slot(running.GetSlot()), generation(running.GetGeneration()) {}

    Frame* frame = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace Engine
