#pragma once

#include <concepts>
#include <type_traits>

#include "engine/async/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Toolkit {

/// Relays the physical contacts of its object as events with (its object's body, what the contact gave). These
/// are the armory's own sources; the framework's relays are another family.
template <class T>
class CollisionSource : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CollisionSource>& type) { (void)type; }

    Engine::Event<Engine::Ref<Engine::Rigidbody>, const T&> OnEnter;
    Engine::Event<Engine::Ref<Engine::Rigidbody>, const T&> OnStay;
    Engine::Event<Engine::Ref<Engine::Rigidbody>, const T&> OnExit;

protected:
    void RiseOnEnter(Engine::Ref<Engine::Rigidbody> rBody, const T& info) { OnEnter.Raise(rBody, info); }
    void RiseOnStay(Engine::Ref<Engine::Rigidbody> rBody, const T& info) { OnStay.Raise(rBody, info); }
    void RiseOnExit(Engine::Ref<Engine::Rigidbody> rBody, const T& info) { OnExit.Raise(rBody, info); }
};

/// Every contact of its object, unfiltered.
class BaseCollisionSource final : public CollisionSource<Engine::Contact>, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<BaseCollisionSource>& type) {
        type.Base<CollisionSource<Engine::Contact>>();
    }

    /// The body on its own object, taken when it is created; empty where there is none.
    Engine::Ref<Engine::Rigidbody> attachedRigidbody;

protected:
    void Created() override { attachedRigidbody = GetComponent<Engine::Rigidbody>(); }
    void OnContactEnter(const Engine::Contact& contact) override { RiseOnEnter(attachedRigidbody, contact); }
    void OnContactStay(const Engine::Contact& contact) override { RiseOnStay(attachedRigidbody, contact); }
    void OnContactExit(const Engine::Contact& contact) override { RiseOnExit(attachedRigidbody, contact); }
};

/// What a filter kept of a contact: a component found through it, or the contact itself.
template <class T>
struct FilteredCollision {
    using Result = std::conditional_t<std::derived_from<T, Engine::Component>, Engine::Ref<T>, T>;

    Result result{};
    Engine::Contact collision;
};

/// The object that a contact touched: the other party's body's object when it has a body, else its collider's; null
/// when both have gone (in an exit).
inline const Engine::Object* TouchedObject(const Engine::Contact& contact) {
    if (const Engine::Rigidbody* body = contact.otherBody.Get()) {
        return &body->GetObject();
    }
    if (const Engine::Collider* collider = contact.otherCollider.Get()) {
        return &collider->GetObject();
    }
    return nullptr;
}

/// Relays only the contacts that its filter keeps.
template <class T>
class FilterCollisionSource : public CollisionSource<FilteredCollision<T>>, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<FilterCollisionSource>& type) {
        type.template Base<CollisionSource<FilteredCollision<T>>>();
    }

    Engine::Ref<Engine::Rigidbody> attachedRigidbody;

protected:
    virtual bool TryFilterCollision(const Engine::Contact& collision, FilteredCollision<T>& resultInfo) = 0;

    void Created() override { attachedRigidbody = this->template GetComponent<Engine::Rigidbody>(); }
    void OnContactEnter(const Engine::Contact& contact) override {
        FilteredCollision<T> filtered;
        if (TryFilterCollision(contact, filtered)) {
            this->RiseOnEnter(attachedRigidbody, filtered);
        }
    }
    void OnContactStay(const Engine::Contact& contact) override {
        FilteredCollision<T> filtered;
        if (TryFilterCollision(contact, filtered)) {
            this->RiseOnStay(attachedRigidbody, filtered);
        }
    }
    void OnContactExit(const Engine::Contact& contact) override {
        FilteredCollision<T> filtered;
        if (TryFilterCollision(contact, filtered)) {
            this->RiseOnExit(attachedRigidbody, filtered);
        }
    }
};

/// Keeps the contacts with objects on the layers of its mask.
class LayerFilterCollisionSource final : public FilterCollisionSource<Engine::Contact> {
public:
    static void Describe(Engine::TypeBuilder<LayerFilterCollisionSource>& type) {
        type.Base<FilterCollisionSource<Engine::Contact>>().Field("filterMask",
                                                                  &LayerFilterCollisionSource::filterMask);
    }

    Engine::LayerMask filterMask;

protected:
    bool TryFilterCollision(const Engine::Contact& collision, FilteredCollision<Engine::Contact>& resultInfo) override {
        const Engine::Object* touched = TouchedObject(collision);
        if (touched == nullptr || !Contains(filterMask, touched->GetLayer())) {
            return false;
        }
        resultInfo = {collision, collision};
        return true;
    }
};

/// Keeps the contacts with objects on the layers of its mask whose touched collider has a T on its object or above.
template <class T>
class TypeFilterCollisionSource : public FilterCollisionSource<T> {
public:
    static void Describe(Engine::TypeBuilder<TypeFilterCollisionSource>& type) {
        type.template Base<FilterCollisionSource<T>>().Field("filterMask", &TypeFilterCollisionSource::filterMask);
    }

    Engine::LayerMask filterMask;

protected:
    bool TryFilterCollision(const Engine::Contact& collision, FilteredCollision<T>& resultInfo) override {
        const Engine::Object* touched = TouchedObject(collision);
        const Engine::Collider* collider = collision.otherCollider.Get();
        if (touched == nullptr || collider == nullptr || !Contains(filterMask, touched->GetLayer())) {
            return false;
        }
        T* found = collider->GetObject().template GetComponentInParent<T>();
        resultInfo = {Engine::Ref<T>(found), collision};
        return found != nullptr;
    }
};

/// The source through which collision projectiles find their targets.
class AttackReceiverCollisionSource final : public TypeFilterCollisionSource<AttackReceiver> {
public:
    static void Describe(Engine::TypeBuilder<AttackReceiverCollisionSource>& type) {
        type.Base<TypeFilterCollisionSource<AttackReceiver>>();
    }
};

}  // namespace Kestrova::Vortane::Toolkit
