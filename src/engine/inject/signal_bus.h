#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/referable.h"
#include "engine/scene/type_info.h"

namespace Engine {

/// The interfaces of a signal whose subscribers FireWithInterfaces reaches as well as the signal's own:
///
///     struct LevelWon final : ILevelEnd { using Interfaces = SignalInterfaces<ILevelEnd>; };
///
/// Declaring the signal declares its interfaces too.
template <class... I>
struct SignalInterfaces {};

/// Where a subscriber runs among those of its signal. The command chains subscribe behind the others, so that
/// a chain starts once every ordinary subscriber has heard the signal.
enum class SignalTier : std::uint8_t { Subscribers, Chains };

struct SubscribeOptions {
    /// Hears only the fires with this identifier; the empty one hears the fires without.
    std::string_view id;
    SignalTier tier = SignalTier::Subscribers;
};

/// Names a subscription for Unsubscribe; None names nothing.
enum class SignalSubscription : std::uint64_t { None = 0 };

/// Small plain classes, fired by whoever has news and heard by whoever subscribed, synchronously. A signal is
/// declared before anyone fires or subscribes to it. Subscribers run in subscription order, the Subscribers tier
/// before the Chains tier; they may subscribe, unsubscribe and fire again while they run. A subscriber that
/// belongs to a component (or an object) goes when it is destroyed. An error that leaves a subscriber is
/// reported, and the others still run. Main thread only.
class SignalBus {
public:
    /// Declaring again is harmless.
    template <class T>
    void DeclareSignal() {
        DeclareWithInterfaces<T>(InterfacesOf<T>{});
    }
    template <class T>
    bool IsDeclared() const {
        const auto found = signals.find(KeyOf<T>().tag);
        return found != signals.end() && found->second.declared;
    }

    /// A callable with the signal or without it, which belongs to no one: it stays until unsubscribed.
    template <class T, class F>
        requires std::invocable<F&, const T&> || std::invocable<F&>
    SignalSubscription Subscribe(F callback, SubscribeOptions options = {}) {
        return Subscribe<T>(static_cast<void*>(nullptr), std::move(callback), options);
    }
    /// A callable that belongs to `owner`.
    template <class T, class Owner, class F>
        requires std::invocable<F&, const T&> || std::invocable<F&>
    SignalSubscription Subscribe(Owner* owner, F callback, SubscribeOptions options = {}) {
        return Add(KeyOf<T>(), owner, TrackedOwner(owner), {}, options,
                   [callback = std::move(callback)](const void* signal) mutable {
                       if constexpr (std::invocable<F&, const T&>) {
                           callback(*static_cast<const T*>(signal));
                       } else {
                           (void)signal;
                           callback();
                       }
                   });
    }
    template <class T, class Owner>
    SignalSubscription Subscribe(Owner* owner, void (Owner::*method)(const T&), SubscribeOptions options = {}) {
        return Add(KeyOf<T>(), owner, TrackedOwner(owner), MethodKey(method), options,
                   [owner, method](const void* signal) { (owner->*method)(*static_cast<const T*>(signal)); });
    }
    template <class T, class Owner>
    SignalSubscription Subscribe(Owner* owner, void (Owner::*method)(), SubscribeOptions options = {}) {
        return Add(KeyOf<T>(), owner, TrackedOwner(owner), MethodKey(method), options,
                   [owner, method](const void* /*signal*/) { (owner->*method)(); });
    }

    /// Removes the earliest subscription of this owner, method and identifier; harmless when there is none.
    template <class T, class Owner, class Method>
    void Unsubscribe(Owner* owner, Method method, std::string_view id = {}) {
        Remove(KeyOf<T>(), owner, MethodKey(method), id);
    }
    /// Harmless for None and for a subscription that has gone.
    void Unsubscribe(SignalSubscription subscription);
    /// Every subscription of this owner, to every signal.
    void UnsubscribeAll(const void* owner);

    template <class T>
    void Fire(const T& signal, std::string_view id = {}) {
        const std::array<Delivery, 1> deliveries{Delivery{KeyOf<T>(), &signal}};
        Deliver(deliveries, id);
    }
    /// A new default signal.
    template <class T>
    void Fire(std::string_view id = {}) {
        Fire(T{}, id);
    }
    /// The signal to its own subscribers and to those of each interface it names, tier by tier.
    template <class T>
    void FireWithInterfaces(const T& signal) {
        Deliver(Deliveries(signal, InterfacesOf<T>{}), {});
    }
    template <class T>
    void FireWithInterfaces() {
        FireWithInterfaces(T{});
    }

    /// Subscriptions whose owners still live, for one signal.
    template <class T>
    std::size_t CountSubscribers() const {
        return CountSubscribers(KeyOf<T>());
    }

private:
    using Key = std::vector<char>;

    struct Subscriber {
        SignalSubscription serial = SignalSubscription::None;
        const void* owner = nullptr;
        Key method;
        std::string id;
        std::function<void(const void*)> call;
        bool tracked = false;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool removed = false;

        bool IsOwnerAlive() const { return !tracked || Referable::IsAlive(slot, generation); }
    };

    struct Signal {
        std::string_view name;
        bool declared = false;
        std::vector<std::shared_ptr<Subscriber>> tiers[2];
    };

    /// A signal as its subscribers of one type receive it: itself, or one of its interfaces.
    struct Delivery {
        TypeKey key;
        const void* signal;
    };

    template <class T>
    static auto InterfacesOfImpl() {
        if constexpr (requires { typename T::Interfaces; }) {
            return typename T::Interfaces{};
        } else {
            return SignalInterfaces<>{};
        }
    }
    template <class T>
    using InterfacesOf = decltype(InterfacesOfImpl<T>());

    template <class T, class... I>
    void DeclareWithInterfaces(SignalInterfaces<I...> /*unused*/) {
        static_assert((std::derived_from<T, I> && ...), "A signal names only interfaces that it derives from.");
        Declare(KeyOf<T>());
        (Declare(KeyOf<I>()), ...);
    }

    template <class T, class... I>
    static std::array<Delivery, 1 + sizeof...(I)> Deliveries(const T& signal, SignalInterfaces<I...> /*unused*/) {
        return {Delivery{KeyOf<T>(), &signal}, Delivery{KeyOf<I>(), static_cast<const I*>(&signal)}...};
    }

    template <class Owner>
    static const Referable* TrackedOwner(Owner* owner) {
        if constexpr (std::derived_from<Owner, Referable>) {
            return owner;
        } else if constexpr (std::is_polymorphic_v<Owner>) {
            return dynamic_cast<const Referable*>(owner);
        } else {
            return nullptr;
        }
    }

    template <class Method>
    static Key MethodKey(Method method) {
        Key key(sizeof(Method));
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void Declare(TypeKey key);
    Signal& GetDeclared(TypeKey key, std::string_view action);
    SignalSubscription Add(TypeKey key, const void* owner, const Referable* referable, Key method,
                           SubscribeOptions options, std::function<void(const void*)> call);
    void Remove(TypeKey key, const void* owner, const Key& method, std::string_view id);
    void Deliver(std::span<const Delivery> deliveries, std::string_view id);
    std::size_t CountSubscribers(TypeKey key) const;

    std::unordered_map<const void*, Signal> signals;
    std::uint64_t lastSerial = 0;
};

}  // namespace Engine
