#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Framework {

/// Contacts of a relay's body, passed on to any listener: (the relay's rigid body, what the contact carries).
/// (Named apart from ICollisionSource, as a class and a template cannot share a name.)
template <class TInfo>
class ICollisionSourceOf {
public:
    using ContactEvent = Engine::Event<Engine::Rigidbody*, const TInfo&>;
    using SourceEvent = ContactEvent;

    virtual ~ICollisionSourceOf() = default;
    virtual ContactEvent& OnEnter() = 0;
    virtual ContactEvent& OnStay() = 0;
    virtual ContactEvent& OnExit() = 0;
};
using ICollisionSource = ICollisionSourceOf<Engine::Contact>;

/// Triggers touched by a relay's collider, passed on to any listener: (the relay's collider, the touching T, which
/// may have gone already in an exit).
template <class T>
class ITriggerSourceOf {
public:
    using TriggerEvent = Engine::Event<Engine::Collider*, T*>;
    using SourceEvent = TriggerEvent;

    virtual ~ITriggerSourceOf() = default;
    virtual TriggerEvent& OnEnter() = 0;
    virtual TriggerEvent& OnStay() = 0;
    virtual TriggerEvent& OnExit() = 0;
};
using ITriggerSource = ITriggerSourceOf<Engine::Collider>;

/// Re-raises the contacts of the colliders on its object, and of its body, at once and unfiltered; it remembers none.
class CollisionSource final : public Engine::Component, public Engine::ContactListener, public ICollisionSource {
public:
    static void Describe(Engine::TypeBuilder<CollisionSource>& type) {
        type.Field("attachedRigidbody", &CollisionSource::attachedRigidbody);
    }

    ContactEvent& OnEnter() override { return enter; }
    ContactEvent& OnStay() override { return stay; }
    ContactEvent& OnExit() override { return exit; }

    void OnContactEnter(const Engine::Contact& contact) override { enter.Raise(attachedRigidbody.Get(), contact); }
    void OnContactStay(const Engine::Contact& contact) override { stay.Raise(attachedRigidbody.Get(), contact); }
    void OnContactExit(const Engine::Contact& contact) override { exit.Raise(attachedRigidbody.Get(), contact); }

    /// Passed first with every contact, set or not.
    Engine::Ref<Engine::Rigidbody> attachedRigidbody;

private:
    ContactEvent enter;
    ContactEvent stay;
    ContactEvent exit;
};

/// Re-raises the triggers that the colliders on its object touch, with the other collider.
class TriggerSource final : public Engine::Component, public Engine::ContactListener, public ITriggerSource {
public:
    static void Describe(Engine::TypeBuilder<TriggerSource>& type) {
        type.Field("attachedCollider", &TriggerSource::attachedCollider);
    }

    TriggerEvent& OnEnter() override { return enter; }
    TriggerEvent& OnStay() override { return stay; }
    TriggerEvent& OnExit() override { return exit; }

    void OnTriggerEnter(const Engine::Contact& contact) override { Relay(enter, contact); }
    void OnTriggerStay(const Engine::Contact& contact) override { Relay(stay, contact); }
    void OnTriggerExit(const Engine::Contact& contact) override { Relay(exit, contact); }

    /// Passed first with every trigger.
    Engine::Ref<Engine::Collider> attachedCollider;

private:
    void Relay(TriggerEvent& event, const Engine::Contact& contact) {
        event.Raise(attachedCollider.Get(), contact.otherCollider.Get());
    }

    TriggerEvent enter;
    TriggerEvent stay;
    TriggerEvent exit;
};

/// Gathers the events of several relays of one kind as its own, as they come, from its creation on; a relay named
/// twice is heard twice. (At run time the list stands as the data gives it.)
template <class Relay, class Source>
class NestedSource : public Engine::Component, public Source {
public:
    static void Describe(Engine::TypeBuilder<NestedSource>& type) {
        type.Field("nestedSources", &NestedSource::nestedSources)
            .Field("autoDetectSources", &NestedSource::autoDetectSources);
    }

    using SourceEvent = typename Source::SourceEvent;

    SourceEvent& OnEnter() override { return enter; }
    SourceEvent& OnStay() override { return stay; }
    SourceEvent& OnExit() override { return exit; }

    std::vector<Engine::Ref<Relay>> nestedSources;
    /// For the editor, which then fills the list from the relays below.
    bool autoDetectSources = false;

protected:
    void Created() override {
        for (const Engine::Ref<Relay>& nested : nestedSources) {
            if (Relay* relay = nested.Get()) {
                Forward(relay->OnEnter(), enter);
                Forward(relay->OnStay(), stay);
                Forward(relay->OnExit(), exit);
            }
        }
    }

private:
    void Forward(SourceEvent& from, SourceEvent& to) {
        from.Add(this, [&to](auto first, const auto& second) { to.Raise(first, second); });
    }

    SourceEvent enter;
    SourceEvent stay;
    SourceEvent exit;
};

class NestedCollisionSource final : public NestedSource<CollisionSource, ICollisionSource> {
public:
    static void Describe(Engine::TypeBuilder<NestedCollisionSource>& type) {
        type.Base<NestedSource<CollisionSource, ICollisionSource>>();
    }
};

class NestedTriggersSource final : public NestedSource<TriggerSource, ITriggerSource> {
public:
    static void Describe(Engine::TypeBuilder<NestedTriggersSource>& type) {
        type.Base<NestedSource<TriggerSource, ITriggerSource>>();
    }
};

/// Narrows the triggers of a source that reports TIn to those whose TIn leads to a TOut, which it passes on in place
/// of the TIn. By default only entries pass, and the TOut is the first on the TIn's object or above it.
template <class TIn, class TOut>
class TriggerFilter : public Engine::Component, public ITriggerSourceOf<TOut> {
public:
    using Output = typename ITriggerSourceOf<TOut>::TriggerEvent;

    static void Describe(Engine::TypeBuilder<TriggerFilter>& type) {
        type.Field("ignoreOnEnter", &TriggerFilter::ignoreOnEnter)
            .Field("ignoreOnStay", &TriggerFilter::ignoreOnStay)
            .Field("ignoreOnExit", &TriggerFilter::ignoreOnExit);
    }

    Output& OnEnter() override { return enter; }
    Output& OnStay() override { return stay; }
    Output& OnExit() override { return exit; }

    ITriggerSourceOf<TIn>* GetSource() const { return sourceOwner ? source : nullptr; }
    /// Leaves the previous source, then listens to this one; null only leaves.
    void SetSource(ITriggerSourceOf<TIn>* value) {
        Leave();
        source = value;
        sourceOwner = dynamic_cast<Engine::Component*>(value);
        if (value != nullptr) {
            value->OnEnter().Add(this, &TriggerFilter::Entered);
            value->OnStay().Add(this, &TriggerFilter::Stayed);
            value->OnExit().Add(this, &TriggerFilter::Exited);
        }
    }

    bool ignoreOnEnter = false;
    bool ignoreOnStay = true;
    bool ignoreOnExit = true;

protected:
    void Created() override { SetSource(GetComponent<ITriggerSourceOf<TIn>>()); }
    void Destroyed() override { Leave(); }

    virtual TOut* FilterOnEnter(TIn* component) { return Find(component); }
    virtual TOut* FilterOnStay(TIn* component) { return Find(component); }
    virtual TOut* FilterOnExit(TIn* component) { return Find(component); }

private:
    static TOut* Find(TIn* component) {
        return component != nullptr ? component->GetObject().template GetComponentInParent<TOut>() : nullptr;
    }

    void Entered(Engine::Collider* collider, TIn* component) {
        Pass(ignoreOnEnter, enter, collider, [&] { return FilterOnEnter(component); });
    }
    void Stayed(Engine::Collider* collider, TIn* component) {
        Pass(ignoreOnStay, stay, collider, [&] { return FilterOnStay(component); });
    }
    void Exited(Engine::Collider* collider, TIn* component) {
        Pass(ignoreOnExit, exit, collider, [&] { return FilterOnExit(component); });
    }
    template <class Filter>
    static void Pass(bool ignored, Output& event, Engine::Collider* collider, Filter&& filter) {
        if (ignored) {
            return;
        }
        if (TOut* result = filter(); result != nullptr && event.CountListeners() > 0) {
            event.Raise(collider, result);
        }
    }

    void Leave() {
        if (ITriggerSourceOf<TIn>* left = GetSource()) {
            left->OnEnter().Remove(this, &TriggerFilter::Entered);
            left->OnStay().Remove(this, &TriggerFilter::Stayed);
            left->OnExit().Remove(this, &TriggerFilter::Exited);
        }
        source = nullptr;
        sourceOwner.Reset();
    }

    ITriggerSourceOf<TIn>* source = nullptr;
    /// Tells whether the source still lives.
    Engine::Ref<Engine::Component> sourceOwner;
    Output enter;
    Output stay;
    Output exit;
};

}  // namespace Kestrova::Vortane::Framework
