#pragma once

#include <functional>
#include <memory>

#include "engine/async/waits.h"
#include "engine/core/errors.h"

namespace Engine {

namespace Detail {
struct CancelHook : ListHook {
    std::function<void()> onCancel;
};
struct CancellationState {
    bool cancelled = false;
    IntrusiveList<CancelHook> hooks;
};
}  // namespace Detail

/// Tells an operation that whoever started it no longer wants it. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state && state->cancelled; }
    /// Throws CancelledError once cancelled.
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;
    template <class>
    friend class CancellableWait;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> shared) : state(std::move(shared)) {}

    std::shared_ptr<Detail::CancellationState> state;
};

class CancellationSource {
public:
    CancellationSource() : state(std::make_shared<Detail::CancellationState>()) {}

    CancellationToken GetToken() const { return CancellationToken(state); }
    bool IsCancellationRequested() const { return state->cancelled; }
    /// Ends the waits that use the token, inside this call; a second call does nothing.
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> state;
};

/// A wait that ends early, with CancelledError, when its token is cancelled.
template <class Wait>
class CancellableWait {
public:
    CancellableWait(Wait inner, CancellationToken cancellation)
        : wait(std::move(inner)), token(std::move(cancellation)) {}

    bool await_ready() const { return token.IsCancellationRequested() || wait.await_ready(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        wait.await_suspend(handle);
        if (token.state) {
            hook.onCancel = [this, handle] {
                wait.GetWakeup().Leave();
                handle.resume();
            };
            token.state->hooks.PushBack(hook);
        }
    }
    void await_resume() {
        hook.Unlink();
        token.ThrowIfCancellationRequested();
    }

private:
    Wait wait;
    CancellationToken token;
    Detail::CancelHook hook;
};

/// Seconds as Seconds counts them, or less if the token is cancelled first.
inline auto Seconds(double seconds, CancellationToken token) {
    return CancellableWait(Seconds(seconds), std::move(token));
}

}  // namespace Engine
