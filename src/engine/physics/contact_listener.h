#pragma once

#include <atomic>

#include "engine/physics/raycast_hit.h"

namespace Engine {

/// One side of a touch between two colliders, as the side's own object hears of it.
struct Contact {
    /// The collider of the object that hears it.
    Ref<Collider> collider;
    /// In an exit it may have gone already.
    Ref<Collider> otherCollider;
    /// The body the other collider moves with; empty for a static one.
    Ref<Rigidbody> otherBody;
    /// The first point of the touch, in world space.
    Vector3 point{0.0F};
    /// Unit length, from the other collider toward this one.
    Vector3 normal{0.0F};
    /// The other side's velocity minus this side's at the start of the touch, in metres per second.
    Vector3 relativeVelocity{0.0F};
};

/// Hears of the touches of the colliders on its object, and of every collider of the body on its object. A
/// component implements it; the physics calls it after each step, only while the component is active and enabled,
/// pair by pair in the order in which the colliders joined the world. Solid colliders raise the contact calls, and a
/// pair in which either collider is a trigger the trigger calls. A pair needs a body on at least one side, and two
/// solid colliders touch only when one of their bodies is dynamic; the layers' matrix has the last word.
class ContactListener {
public:
    ContactListener() { live.fetch_add(1, std::memory_order_relaxed); }
    ContactListener(const ContactListener&) : ContactListener() {}
    ContactListener& operator=(const ContactListener&) = default;
    virtual ~ContactListener() { live.fetch_sub(1, std::memory_order_relaxed); }

    /// Listeners alive in this process: while there are none, the physics keeps its touches without telling them.
    static int CountLive() { return live.load(std::memory_order_relaxed); }

    virtual void OnContactEnter(const Contact& contact) { (void)contact; }
    /// Every step while they touch, from the step after the enter.
    virtual void OnContactStay(const Contact& contact) { (void)contact; }
    /// Also when either collider is destroyed, disabled or deactivated.
    virtual void OnContactExit(const Contact& contact) { (void)contact; }
    virtual void OnTriggerEnter(const Contact& contact) { (void)contact; }
    virtual void OnTriggerStay(const Contact& contact) { (void)contact; }
    virtual void OnTriggerExit(const Contact& contact) { (void)contact; }

private:
    inline static std::atomic<int> live{0};
};

}  // namespace Engine
