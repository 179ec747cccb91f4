/*
 * Holds a body's settings and velocities and passes changes on to the current Physics while
 * `actor` is set, which marks the body as being in the world. Setters store the value first and
 * then notify the simulation, so a body outside the world keeps what it was given. Pushes are not
 * stored: without an actor they are dropped.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace Engine {

void AxisFlags::Describe(TypeBuilder<AxisFlags>& type) {
    type.Field("x", &AxisFlags::x).Field("y", &AxisFlags::y).Field("z", &AxisFlags::z);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezePosition", &Rigidbody::freezePosition)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::SetMass(float value) {
    mass = value;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float value) {
    drag = value;
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    PropertiesChanged();
}

// Setting the same value again leaves the simulation untouched.
void Rigidbody::SetKinematic(bool value) {
    if (isKinematic != value) {
        isKinematic = value;
        PropertiesChanged();
    }
}

void Rigidbody::SetFreezePosition(AxisFlags value) {
    freezePosition = value;
    PropertiesChanged();
}

void Rigidbody::SetFreezeRotation(AxisFlags value) {
    freezeRotation = value;
    PropertiesChanged();
}

Vector3 Rigidbody::GetVelocity() const {
    return actor != nullptr ? Physics::Current().GetVelocity(*this, false) : velocity;
}

// The field is written even in the world, where GetVelocity reads the simulation instead; there it
// goes stale as the body moves, until Disabled refreshes it.
void Rigidbody::SetVelocity(Vector3 value) {
    velocity = value;
    if (actor != nullptr) {
        Physics::Current().SetVelocity(*this, value, false);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return actor != nullptr ? Physics::Current().GetVelocity(*this, true) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    angularVelocity = value;
    if (actor != nullptr) {
        Physics::Current().SetVelocity(*this, value, true);
    }
}

Vector3 Rigidbody::GetWorldCentreOfMass() const {
    return actor != nullptr ? Physics::Current().GetWorldCentreOfMass(*this) : GetTransform().GetPosition();
}

bool Rigidbody::IsSleeping() const {
    return actor != nullptr && Physics::Current().IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (actor != nullptr) {
        Physics::Current().WakeUp(*this);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (actor != nullptr) {
        Physics::Current().Push(*this, force, std::nullopt, mode, false);
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (actor != nullptr) {
        Physics::Current().Push(*this, force, position, mode, false);
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (actor != nullptr) {
        Physics::Current().Push(*this, torque, std::nullopt, mode, true);
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (actor == nullptr) {
        return;
    }
    // The nearest point of the body's solid colliders takes the push; a body without one takes it at its centre.
    Vector3 target = GetWorldCentreOfMass();
    // The centre is the first candidate, so a collider's point replaces it only when strictly
    // nearer to the blast.
    float nearest = glm::distance(target, position);
    for (const Collider* collider : GetObject().GetComponentsInChildren<Collider>()) {
        // The search also reaches children that have a body of their own; their colliders belong
        // to that body and must not attract this push.
        if (collider->IsTrigger() || collider->GetAttachedRigidbody() != this) {
            continue;
        }
        const Vector3 point = collider->ClosestPoint(position);
        if (const float distance = glm::distance(point, position); distance < nearest) {
            nearest = distance;
            target = point;
        }
    }
    if (radius > 0.0F && nearest > radius) {
        return;
    }
    // Linear fade: with radius 5 and the nearest point 2 away, the share is 0.6, so a force of 100
    // pushes with 60. At the radius itself it is 0.
    const float share = radius > 0.0F ? 1.0F - nearest / radius : 1.0F;
    // Only the direction uses the lowered source; distance and fade are still measured from
    // `position`.
    const Vector3 source = position - Vector3Up() * upwardsModifier;
    Vector3 direction = Normalize(target - source);
    // A zero direction would cancel the push, so straight up stands in for it.
    if (direction == Vector3Zero()) {
        direction = Vector3Up();
    }
    AddForceAtPosition(direction * (force * share), target, mode);
}

void Rigidbody::Enabled() {
    if (Physics* physics = Physics::TryCurrent()) {
        physics->Attach(*this);
    }
}

// The velocities must be read before Detach, while the simulation still has the body; the getters
// return these copies once `actor` is null.
void Rigidbody::Disabled() {
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && actor != nullptr) {
        velocity = physics->GetVelocity(*this, false);
        angularVelocity = physics->GetVelocity(*this, true);
        physics->Detach(*this);
    }
}

// Outside the world there is nothing to update, and the setter has already stored the value.
void Rigidbody::PropertiesChanged() {
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && actor != nullptr) {
        physics->Reconfigure(*this);
    }
}

}  // namespace Engine
