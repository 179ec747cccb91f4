#pragma once

#include <utility>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"

namespace Kestrova::Vortane::Toolkit {

/// A listener list through which an animation event reaches code: permanent listeners, listeners for the next
/// firing only, and a wait for the next firing. `EventWrapper<>` passes nothing, `EventWrapper<int>` an index.
template <class... Args>
    requires(sizeof...(Args) <= 1)
class EventWrapper {
public:
    /// What Await gives: nothing, or the invoked argument.
    using Awaited = Engine::Task<Args...>;

    /// Appends a permanent listener; one added twice is called twice. It goes with its owner.
    template <class Owner>
    void AddListener(Owner* owner, void (Owner::*method)(Args...)) {
        listeners.Add(owner, method);
    }
    template <class Owner, class F>
    void AddListener(Owner* owner, F&& callable) {
        listeners.Add(owner, std::forward<F>(callable));
    }
    /// Appends a listener that the next Invoke calls once and drops.
    template <class Owner>
    void AddOneTimeListener(Owner* owner, void (Owner::*method)(Args...)) {
        oneTimeListeners.Add(owner, method);
    }
    template <class Owner, class F>
    void AddOneTimeListener(Owner* owner, F&& callable) {
        oneTimeListeners.Add(owner, std::forward<F>(callable));
    }
    /// Removes the earliest permanent listener of this owner and method; one-time listeners stay.
    template <class Owner>
    void RemoveListener(Owner* owner, void (Owner::*method)(Args...)) {
        listeners.Remove(owner, method);
    }
    /// Empties both lists; a pending wait then stays pending.
    void RemoveAllListeners() {
        listeners.Clear();
        oneTimeListeners.Clear();
    }

    /// Calls the permanent listeners over a snapshot, then takes the one-time list and calls what it held. So a
    /// one-time listener added by a permanent one runs in this call, and one added by a one-time listener waits for
    /// the next. An error ends the call: raised by a permanent listener, it leaves the one-time list for the next
    /// Invoke; by a one-time listener, it drops those of the taken list not yet called.
    void Invoke(Args... args) {
        listeners.Raise(args...);
        Engine::Event<Args...> once = std::exchange(oneTimeListeners, {});
        once.Raise(args...);
    }

    EventWrapper() = default;
    EventWrapper(const EventWrapper&) = delete;
    EventWrapper& operator=(const EventWrapper&) = delete;
    /// A wait that no Invoke can complete any more is cancelled, and whoever awaits it with it.
    ~EventWrapper() {
        for (Engine::CompletionSource<Args...>& wait : waits) {
            wait.Cancel();
        }
    }

    /// A task that the next Invoke completes, after every permanent listener has run.
    Awaited Await() {
        std::erase_if(waits, [](const Engine::CompletionSource<Args...>& wait) { return wait.IsCompleted(); });
        Engine::CompletionSource<Args...> source;
        waits.push_back(source);
        oneTimeListeners.Add(static_cast<const void*>(nullptr), [source](Args... args) mutable {
            if constexpr (sizeof...(Args) == 0) {
                source.SetResult();
            } else {
                source.SetResult(args...);
            }
        });
        return source.GetTask();
    }

    std::size_t CountListeners() const { return listeners.CountListeners(); }
    std::size_t CountOneTimeListeners() const { return oneTimeListeners.CountListeners(); }

private:
    Engine::Event<Args...> listeners;
    Engine::Event<Args...> oneTimeListeners;
    std::vector<Engine::CompletionSource<Args...>> waits;
};

}  // namespace Kestrova::Vortane::Toolkit
