#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/referable.h"

namespace Engine {

/// Listeners that the events of the process hold, for the statistics, those whose owners have gone and that no
/// event has let go of yet among them.
std::int64_t CountLiveEventListeners();

namespace Detail {
/// Every listener of an event is counted from its making until it goes.
void CountListenerMade(const void* listener);
void CountListenerGone(const void* listener);
}  // namespace Detail

/// A multicast event. A listener that belongs to a Referable owner (a component, an object) goes when the owner is
/// destroyed. Raising walks a snapshot, so listeners may add, remove and raise again while they run; a listener
/// removed during a raise is not called by it any more. Listeners whose owners have gone are let go of as the event
/// raises, and as it grows, so that an event that outlives many owners does not hold theirs.
template <class... Args>
class Event {
public:
    /// Calls `method` on `owner`. Adding the same owner and method twice makes it run twice.
    template <class Owner>
    void Add(Owner* owner, void (Owner::*method)(Args...)) {
        Append(owner, MethodKey(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// A callable that belongs to `owner`; with a null owner it lives as long as the event or until RemoveAll.
    template <class Owner, class F>
        requires std::invocable<F&, Args...>
    void Add(Owner* owner, F&& callable) {
        Append(owner, {}, std::function<void(Args...)>(std::forward<F>(callable)));
    }

    /// Removes the earliest listener of this owner and method; harmless when there is none.
    template <class Owner>
    void Remove(Owner* owner, void (Owner::*method)(Args...)) {
        const Key key = MethodKey(method);
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            // A listener whose owner has gone may share this owner's address, but it is not this owner's.
            if ((*it)->owner == static_cast<const void*>(owner) && (*it)->method == key && (*it)->IsOwnerAlive()) {
                (*it)->removed = true;
                listeners.erase(it);
                return;
            }
        }
    }
    /// Removes every listener of this owner.
    void RemoveAll(const void* owner) {
        std::erase_if(listeners, [owner](const auto& listener) {
            listener->removed = listener->removed || listener->owner == owner;
            return listener->removed;
        });
    }
    void Clear() {
        for (const auto& listener : listeners) {
            listener->removed = true;
        }
        listeners.clear();
    }

    void Raise(Args... args) {
        if (listeners.empty()) {
            return;
        }
        const std::vector<std::shared_ptr<Listener>> snapshot = listeners;
        for (const auto& listener : snapshot) {
            if (listener->removed) {
                continue;
            }
            if (!listener->IsOwnerAlive()) {
                // Only this listener goes: a new owner at the same address may have listeners of its own.
                listener->removed = true;
                std::erase(listeners, listener);
                continue;
            }
            listener->call(args...);
        }
    }

    /// Listeners whose owners still live.
    std::size_t CountListeners() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(listeners, [](const auto& listener) { return listener->IsOwnerAlive(); }));
    }

private:
    using Key = std::vector<char>;

    struct Listener {
        Listener() { Detail::CountListenerMade(this); }
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener() { Detail::CountListenerGone(this); }

        const void* owner = nullptr;
        Key method;
        std::function<void(Args...)> call;
        bool tracked = false;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool removed = false;

        bool IsOwnerAlive() const { return !tracked || Referable::IsAlive(slot, generation); }
    };

    template <class Owner>
    void Append(Owner* owner, Key method, std::function<void(Args...)> call) {
        auto listener = std::make_shared<Listener>();
        listener->owner = owner;
        listener->method = std::move(method);
        listener->call = std::move(call);
        const Referable* referable = nullptr;
        if constexpr (std::derived_from<Owner, Referable>) {
            referable = owner;
        } else if constexpr (std::is_polymorphic_v<Owner>) {
            referable = dynamic_cast<const Referable*>(owner);
        }
        if (referable != nullptr) {
            listener->tracked = true;
            listener->slot = referable->GetSlot();
            listener->generation = referable->GetGeneration();
        }
        if (listeners.size() >= pruneFrom && std::has_single_bit(listeners.size())) {
            // The listeners of owners that have gone, which only a raise would otherwise drop: each time the list
            // reaches a power of two, so that they cannot pile up and adding stays cheap.
            std::erase_if(listeners, [](const auto& held) {
                held->removed = held->removed || !held->IsOwnerAlive();
                return held->removed;
            });
        }
        listeners.push_back(std::move(listener));
    }

    template <class Method>
    static Key MethodKey(Method method) {
        Key key(sizeof(Method));
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    static constexpr std::size_t pruneFrom = 8;

    std::vector<std::shared_ptr<Listener>> listeners;
};

}  // namespace Engine
