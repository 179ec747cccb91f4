/*
 * Turns the touches found in each physics step into enter, stay and exit calls for the listeners
 * on both sides. A step runs BeginStep, then Add for each touch, then EndStep, which finds the
 * pairs that were not touched again; Deliver then works through the queue. The pair map remembers
 * what touches between steps, while the queue holds copies of the pairs, so a call outlives the
 * erasing of its pair. Forget changes both when a collider leaves, even in the middle of Deliver.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace Engine::Detail {

void ContactTracker::BeginStep() {
    // A new number makes every stored pair stale until Add stamps it again, without a pass over
    // the map.
    ++step;
    stepCalls = calls.size();
}

// The pair is stored with the lower join order as side a, whichever way round the simulation
// reports it. Orders 7 and 3 give the key (3, 7): touch.b becomes pair.a, and the normal and
// relative velocity change sign to keep their meaning.
void ContactTracker::Add(const Touch& touch) {
    const bool swap = touch.orderB < touch.orderA;
    const auto key = swap ? std::pair(touch.orderB, touch.orderA) : std::pair(touch.orderA, touch.orderB);
    const auto [at, added] = pairs.try_emplace(key);
    Pair& pair = at->second;
    if (!added && pair.step == step) {
        return;
    }
    const bool entering = added;
    pair.step = step;
    // Colliders, bodies and relative velocity are taken only on entering, so stays and the exit
    // still report the velocity from the start of the touch. Point, normal and trigger flag follow
    // the latest step.
    if (entering) {
        pair.a = swap ? touch.b : touch.a;
        pair.b = swap ? touch.a : touch.b;
        pair.bodyA = swap ? touch.bodyB : touch.bodyA;
        pair.bodyB = swap ? touch.bodyA : touch.bodyB;
        pair.relativeVelocity = swap ? -touch.relativeVelocity : touch.relativeVelocity;
    }
    pair.point = touch.point;
    pair.normal = swap ? -touch.normal : touch.normal;
    pair.trigger = touch.trigger;
    if (ContactListener::CountLive() > 0) {
        calls.push_back({entering ? Phase::Enter : Phase::Stay, key, pair});
    }
}

void ContactTracker::EndStep() {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step == step) {
            ++it;
        } else {
            // The pair is copied into the queue before the erase, with the point and normal of its
            // last touch.
            if (ContactListener::CountLive() > 0) {
                calls.push_back({Phase::Exit, it->first, it->second});
            }
            it = pairs.erase(it);
        }
    }
    // Calls left over from before the step, the exits of colliders that left, keep their place in front.
    std::ranges::sort(calls.begin() + static_cast<std::ptrdiff_t>(stepCalls), calls.end(), {}, &Call::key);
}

void ContactTracker::Forget(std::uint64_t order) {
    const auto involves = [order](const Key& key) { return key.first == order || key.second == order; };
    // A pair whose enter has not been told yet ends without a word; one that was told hears its exit.
    std::vector<Key> untold;
    // Calls before next have been taken up already, so an enter being told right now counts as
    // told and its pair gets an exit.
    for (std::size_t i = next; i < calls.size(); ++i) {
        if (involves(calls[i].key) && calls[i].phase == Phase::Enter) {
            untold.push_back(calls[i].key);
        }
    }
    std::erase_if(
        calls, [&, index = std::size_t{0}](const Call& call) mutable { return index++ >= next && involves(call.key); });
    // In the order of their keys, as the exits of a step are told.
    std::vector<std::pair<Key, Pair>> ending;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (involves(it->first)) {
            if (std::ranges::find(untold, it->first) == untold.end()) {
                ending.emplace_back(it->first, it->second);
            }
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::ranges::sort(ending, {}, &std::pair<Key, Pair>::first);
    for (auto& [key, pair] : ending) {
        calls.push_back({Phase::Exit, key, std::move(pair)});
    }
}

void ContactTracker::Deliver() {
    // Calls may disable or destroy colliders, whose exits join the queue and are told in this same pass.
    for (next = 0; next < calls.size();) {
        // Copied, and next moved on, before any listener runs: a listener may lead to Forget,
        // which changes the vector and would leave a reference dangling.
        const Call call = calls[next++];
        Tell(call.phase, call.pair, true);
        Tell(call.phase, call.pair, false);
    }
    calls.clear();
    // Back at zero, so that between deliveries Forget sees the whole queue as untold.
    next = 0;
}

void ContactTracker::Tell(Phase phase, const Pair& pair, bool sideA) {
    const Ref<Collider>& own = sideA ? pair.a : pair.b;
    Collider* collider = own.Get();
    // Only this side falls silent when its collider is gone; the other side is told by its own
    // call of Tell.
    if (collider == nullptr) {
        return;
    }
    const Contact contact{
        .collider = own,
        .otherCollider = sideA ? pair.b : pair.a,
        .otherBody = sideA ? pair.bodyB : pair.bodyA,
        .point = pair.point,
        .normal = sideA ? pair.normal : -pair.normal,
        .relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity,
    };

    // The listeners of the collider's object, then those of its body's object; a call may add or remove components.
    std::vector<Ref<Component>> listeners;
    const auto gather = [&listeners](const Object& object) {
        for (const auto& component : object.GetComponents()) {
            if (dynamic_cast<ContactListener*>(component.get()) != nullptr) {
                listeners.emplace_back(*component);
            }
        }
    };
    gather(collider->GetObject());
    const Rigidbody* body = (sideA ? pair.bodyA : pair.bodyB).Get();
    // A body on the collider's own object is skipped, or its listeners would hear the same call
    // twice.
    if (body != nullptr && &body->GetObject() != &collider->GetObject()) {
        gather(body->GetObject());
    }

    for (const Ref<Component>& reference : listeners) {
        Component* component = reference.Get();
        // Checked just before each call, because an earlier listener may have destroyed or
        // disabled this one.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        auto& listener = dynamic_cast<ContactListener&>(*component);
        // An exception is reported and stops here, so the remaining listeners and queued calls
        // still get their turn.
        try {
            switch (phase) {
                case Phase::Enter:
                    pair.trigger ? listener.OnTriggerEnter(contact) : listener.OnContactEnter(contact);
                    break;
                case Phase::Stay:
                    pair.trigger ? listener.OnTriggerStay(contact) : listener.OnContactStay(contact);
                    break;
                case Phase::Exit:
                    pair.trigger ? listener.OnTriggerExit(contact) : listener.OnContactExit(contact);
                    break;
            }
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

}  // namespace Engine::Detail
