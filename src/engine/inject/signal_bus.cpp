/*
 * Keeps the subscribers of each signal type in two tiers and delivers a fired signal to those with
 * the matching id. A signal must be declared before anyone subscribes to it or fires it, or an
 * Error is thrown; removing and counting simply find nothing. Lists and running fires share the
 * subscribers, so the removed flag set by a list change also stops a delivery that is still to
 * come.
 */
#include "engine/inject/signal_bus.h"

#include <atomic>
#include <bit>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/subscription_count.h"

namespace Engine {
namespace {

// One count across all buses, lowered by the deleter that Add gives each subscriber.
std::atomic<std::int64_t> liveSubscriptions = 0;
constexpr std::size_t pruneFrom = 8;

/// Marks the subscriber gone and takes it out of its list; a fire that holds it in a snapshot skips it.
template <class List, class Match>
bool RemoveFirst(List& list, Match&& match) {
    const auto found = std::ranges::find_if(list, [&match](const auto& subscriber) { return match(*subscriber); });
    if (found == list.end()) {
        return false;
    }
    (*found)->removed = true;
    // Comes after the flag is set, since erasing invalidates the iterator and may free the
    // subscriber.
    list.erase(found);
    return true;
}

}  // namespace

std::int64_t CountLiveSubscriptions() {
    return liveSubscriptions;
}

void SignalBus::Declare(TypeKey key) {
    // Declaring again finds the existing entry, so its subscribers stay.
    Signal& signal = signals[key.tag];
    signal.name = key.name;
    signal.declared = true;
}

SignalBus::Signal& SignalBus::GetDeclared(TypeKey key, std::string_view action) {
    const auto found = signals.find(key.tag);
    if (found == signals.end() || !found->second.declared) {
        throw Error(
            Format("The signal {0} was never declared, so nobody can {1} it: declare it in an installer "
                   "with DeclareSignal.",
                   ShortTypeName(key.name), action));
    }
    return found->second;
}

SignalSubscription SignalBus::Add(TypeKey key, const void* owner, const Referable* referable, Key method,
                                  SubscribeOptions options, std::function<void(const void*)> call) {
    Signal& signal = GetDeclared(key, "subscribe to");
    // Counted until the last list or fire that holds it lets it go.
    ++liveSubscriptions;
    const std::shared_ptr<Subscriber> subscriber(new Subscriber(), [](const Subscriber* gone) {
        --liveSubscriptions;
        delete gone;
    });
    // Serials are unique within the bus, which lets Unsubscribe stop at its first match.
    subscriber->serial = static_cast<SignalSubscription>(++lastSerial);
    subscriber->owner = owner;
    subscriber->method = std::move(method);
    subscriber->id = options.id;
    subscriber->call = std::move(call);
    // Without a referable the subscriber stays untracked; with one, its slot and generation are
    // copied and the pointer itself is not kept.
    if (referable != nullptr) {
        subscriber->tracked = true;
        subscriber->slot = referable->GetSlot();
        subscriber->generation = referable->GetGeneration();
    }
    auto& tier = signal.tiers[static_cast<int>(options.tier)];
    // Subscribers whose owners have gone leave as the signal fires; one that seldom fires lets them go here too, each
    // time its list reaches a power of two, so that they cannot pile up.
    if (tier.size() >= pruneFrom && std::has_single_bit(tier.size())) {
        // With 8 entries of which 3 have lost their owners, the ninth subscription leaves 5 and
        // then adds itself as the sixth. Sizes 9 to 15 skip the scan, and 16 scans again. The flag
        // reaches fires that still hold a dropped entry.
        std::erase_if(tier, [](const auto& held) {
            held->removed = held->removed || !held->IsOwnerAlive();
            return held->removed;
        });
    }
    tier.push_back(subscriber);
    return subscriber->serial;
}

// Takes out one match per call: a method subscribed twice with the same id needs two calls.
void SignalBus::Remove(TypeKey key, const void* owner, const Key& method, std::string_view id) {
    const auto found = signals.find(key.tag);
    if (found == signals.end()) {
        return;
    }
    for (auto& tier : found->second.tiers) {
        // A subscriber whose owner has gone may share this owner's address, but it is not this owner's.
        if (RemoveFirst(tier, [&](const Subscriber& subscriber) {
                return subscriber.owner == owner && subscriber.method == method && subscriber.id == id &&
                       subscriber.IsOwnerAlive();
            })) {
            return;
        }
    }
}

void SignalBus::Unsubscribe(SignalSubscription subscription) {
    if (subscription == SignalSubscription::None) {
        return;
    }
    // The handle carries no signal key, so the search goes through every list.
    for (auto& [tag, signal] : signals) {
        for (auto& tier : signal.tiers) {
            if (RemoveFirst(
                    tier, [subscription](const Subscriber& subscriber) { return subscriber.serial == subscription; })) {
                return;
            }
        }
    }
}

void SignalBus::UnsubscribeAll(const void* owner) {
    for (auto& [tag, signal] : signals) {
        for (auto& tier : signal.tiers) {
            // Matches by address alone, whatever the method or id.
            std::erase_if(tier, [owner](const auto& subscriber) {
                subscriber->removed = subscriber->removed || subscriber->owner == owner;
                return subscriber->removed;
            });
        }
    }
}

void SignalBus::Deliver(std::span<const Delivery> deliveries, std::string_view id) {
    struct Call {
        std::shared_ptr<Subscriber> subscriber;
        std::vector<std::shared_ptr<Subscriber>>* list;
        const void* signal;
    };
    // A snapshot, so that subscribers may change the lists while they run.
    std::vector<Call> calls;
    // Tiers form the outer loop: for deliveries A and B, the first tier of A and of B runs before
    // the second tier of either.
    for (int tier = 0; tier < 2; ++tier) {
        for (const Delivery& delivery : deliveries) {
            // An undeclared key throws while the snapshot is still being built, so no subscriber
            // has run by then.
            auto& list = GetDeclared(delivery.key, "fire").tiers[tier];
            for (const auto& subscriber : list) {
                if (subscriber->id == id) {
                    calls.push_back({subscriber, &list, delivery.signal});
                }
            }
        }
    }
    for (const Call& call : calls) {
        Subscriber& subscriber = *call.subscriber;
        if (subscriber.removed) {
            continue;
        }
        if (!subscriber.IsOwnerAlive()) {
            // Compares addresses, so just this entry leaves and other subscriptions of the same
            // owner are untouched; the snapshot keeps the subscriber alive meanwhile.
            RemoveFirst(*call.list, [&subscriber](const Subscriber& listed) { return &listed == &subscriber; });
            continue;
        }
        // A subscriber that throws is reported, and the remaining calls still run.
        try {
            subscriber.call(call.signal);
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

std::size_t SignalBus::CountSubscribers(TypeKey key) const {
    const auto found = signals.find(key.tag);
    if (found == signals.end()) {
        return 0;
    }
    std::size_t count = 0;
    for (const auto& tier : found->second.tiers) {
        // Entries whose owners have gone can linger in a list until a fire or a prune, so they are
        // left out; ids are not told apart.
        count += static_cast<std::size_t>(
            std::ranges::count_if(tier, [](const auto& subscriber) { return subscriber->IsOwnerAlive(); }));
    }
    return count;
}

}  // namespace Engine
