#pragma once

#include <atomic>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/async/intrusive_list.h"
#include "engine/async/referable.h"

namespace Engine {

class Frame;
class Scheduler;

namespace Detail {
/// Runs `work` on the main thread of `scheduler`, which ends the time of `frame` on a pool thread. Work that never
/// runs, as when the application closes first, destroys the suspended frame instead.
void PostHome(Scheduler& scheduler, Frame& frame, std::coroutine_handle<> suspended, std::function<void()> work);
}  // namespace Detail

/// Holds the coroutines that belong to it. A coroutine that is a member function of a CoroutineOwner belongs to
/// that object: when the object cancels them (a component does so when it is destroyed) each frame is destroyed,
/// its destructors run, and whoever awaits it is cancelled in turn.
class CoroutineOwner {
public:
    CoroutineOwner() = default;
    CoroutineOwner(const CoroutineOwner&) = delete;
    CoroutineOwner& operator=(const CoroutineOwner&) = delete;
    virtual ~CoroutineOwner();

    /// Ends every coroutine of this owner.
    void CancelCoroutines();
    /// Ends only the routines, which do not outlive the owner's activity.
    void CancelRoutines();

    /// Whether a routine may start now; components answer whether they are active and enabled.
    virtual bool CanRunRoutines() const { return true; }
    /// Names the owner in the error that a refused routine logs.
    virtual std::string DescribeOwner() const;

private:
    friend class Frame;
    void Cancel(bool routinesOnly);

    IntrusiveList<Frame> coroutines;
};

/// What every coroutine of the engine shares: its owner, its liveness and its cancellation. Tasks, routines and
/// fire-and-forget coroutines derive their promises from it.
class Frame : public ListHook, public Referable {
public:
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    /// Destroys the frame now, or at its next suspension if it is running. A frame on a pool thread is destroyed
    /// on the main thread, once it next suspends there or comes back.
    void Cancel();

    bool IsRoutine() const { return routine; }
    /// Whether it has moved to a pool thread with ToThreadPool() and has not come back yet.
    bool IsAway() const { return away != nullptr; }

    /// For the hops between threads, which are begun on the main thread and ended by posting to it.
    void LeaveFor(Scheduler& home);
    /// Resumes on the main thread, or is destroyed there when it was cancelled while away.
    void ComeHome(Scheduler& home, std::coroutine_handle<> suspended);
    /// Destroys a suspended frame: at once, or on the main thread when it is away.
    void DestroySuspended(std::coroutine_handle<> suspended);
    /// The last step of a coroutine, which destroys its frame: at once, or on the main thread when it ends away,
    /// so that its destructors and whoever awaits it run there.
    template <class End>
    void EndOnMainThread(std::coroutine_handle<> ending, End end) {
        if (away == nullptr) {
            end();
        } else {
            Detail::PostHome(*away, *this, ending, std::function<void()>(std::move(end)));
        }
    }

    /// Coroutine frames alive in this process, for the statistics.
    static std::int64_t CountLive();

    /// Wraps every awaited value, so that the frame knows when it runs and stops at a suspension once cancelled.
    template <class Awaitable>
    auto await_transform(Awaitable&& awaitable);

protected:
    /// The owner is the object of a member coroutine; anything else belongs to the scheduler until it ends.
    template <class... Args>
    explicit Frame(bool isRoutine, Args&... args) : routine(isRoutine) {
        CoroutineOwner* found = nullptr;
        if constexpr (sizeof...(Args) > 0) {
            found = FindOwner(args...);
        }
        Attach(found);
    }
    ~Frame() override;

    void SetHandle(std::coroutine_handle<> frameHandle) { handle = frameHandle; }
    CoroutineOwner* GetOwner() const { return owner; }

private:
    template <class First, class... Rest>
    static CoroutineOwner* FindOwner(First& first, Rest&...) {
        if constexpr (std::derived_from<std::remove_cvref_t<First>, CoroutineOwner>) {
            return &first;
        } else {
            return nullptr;
        }
    }

    void Attach(CoroutineOwner* found);

    template <class>
    friend class Guarded;
    friend class CoroutineOwner;
    friend void Detail::PostHome(Scheduler&, Frame&, std::coroutine_handle<>, std::function<void()>);

    std::coroutine_handle<> handle;
    CoroutineOwner* owner = nullptr;
    /// The scheduler to come back to while on a pool thread. Only the main thread sets it and clears it.
    Scheduler* away = nullptr;
    bool running = true;
    /// Set on the main thread, read on a pool thread while the frame is away.
    std::atomic<bool> cancelRequested = false;
    bool routine = false;
};

namespace Detail {
/// The final suspension of a coroutine that nobody awaits: its frame goes at once, or on the main thread.
struct EndFrame {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
        handle.promise().EndOnMainThread(handle, [handle] { handle.destroy(); });
    }
    void await_resume() const noexcept {}
};
}  // namespace Detail

/// The awaiter of an awaitable: its own operator co_await if it has one, else itself.
template <class Awaitable>
decltype(auto) GetAwaiter(Awaitable&& awaitable) {
    if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); }) {
        return std::forward<Awaitable>(awaitable).operator co_await();
    } else {
        return std::forward<Awaitable>(awaitable);
    }
}

/// Tells its frame when it stops and goes on running, and destroys a frame that was cancelled while running at its
/// next suspension instead of suspending it.
template <class Inner>
class Guarded {
public:
    template <class Awaiter>
    Guarded(Frame& owningFrame, Awaiter&& awaiter) : frame(owningFrame), inner(std::forward<Awaiter>(awaiter)) {}

    bool await_ready() { return !frame.cancelRequested && inner.await_ready(); }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) {
        frame.running = false;
        if (frame.cancelRequested) {
            // Destroying the frame from inside its own suspension is allowed, as long as nothing here is touched
            // afterwards: this awaiter lives in that frame.
            frame.DestroySuspended(handle);
            return std::noop_coroutine();
        }
        using Result = decltype(inner.await_suspend(handle));
        if constexpr (std::is_void_v<Result>) {
            inner.await_suspend(handle);
            return std::noop_coroutine();
        } else if constexpr (std::same_as<Result, bool>) {
            if (inner.await_suspend(handle)) {
                return std::noop_coroutine();
            }
            frame.running = true;
            return handle;
        } else {
            std::coroutine_handle<> next = inner.await_suspend(handle);
            if (next == handle) {
                frame.running = true;
            }
            return next;
        }
    }

    decltype(auto) await_resume() {
        frame.running = true;
        return inner.await_resume();
    }

private:
    Frame& frame;
    Inner inner;
};

template <class Awaitable>
auto Frame::await_transform(Awaitable&& awaitable) {
    // An awaiter named by the caller is used in place; a temporary one moves into the guard.
    using Awaiter = decltype(GetAwaiter(std::forward<Awaitable>(awaitable)));
    using Stored = std::conditional_t<std::is_rvalue_reference_v<Awaiter>, std::remove_cvref_t<Awaiter>, Awaiter>;
    return Guarded<Stored>(*this, GetAwaiter(std::forward<Awaitable>(awaitable)));
}

/// The frame of a suspended coroutine, for awaiters that must cancel it. Only the engine's coroutines can await.
template <class Promise>
Frame& FrameOf(std::coroutine_handle<Promise> handle) {
    static_assert(std::derived_from<Promise, Frame>, "Only the engine's coroutine types can await this.");
    return handle.promise();
}

}  // namespace Engine
