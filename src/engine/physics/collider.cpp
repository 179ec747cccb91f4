/*
 * Ties a collider to the physics world: enabling attaches it, disabling detaches it, and a changed
 * shape or trigger flag is passed on while it is a member. A non-null entry marks membership, and
 * this code only reads it. Every call looks up the current Physics first; without one, edits are
 * merely stored and queries return simple fallbacks.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("centre", &Collider::centre).Field("isTrigger", &Collider::isTrigger);
}

void Collider::SetCentre(Vector3 value) {
    if (centre != value) {
        centre = value;
        ShapeChanged();
    }
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) {
        return;
    }
    isTrigger = value;
    // A trigger and a solid collider take different places in the world.
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && entry != nullptr) {
        physics->Detach(*this);
        physics->Attach(*this);
    }
}

// Starts at the collider's own object and climbs. A body that is not in the world is passed over,
// so one further up can still be the answer.
Rigidbody* Collider::GetAttachedRigidbody() const {
    if (entry == nullptr) {
        return nullptr;
    }
    for (const Object* at = &GetObject(); at != nullptr; at = at->GetParent()) {
        if (auto* body = at->GetComponent<Rigidbody>(); body != nullptr && body->IsInWorld()) {
            return body;
        }
    }
    return nullptr;
}

Bounds Collider::GetBounds() const {
    if (Physics* physics = Physics::TryCurrent()) {
        return physics->GetBounds(*this);
    }
    return {GetTransform().GetPosition(), Vector3(0.0F)};
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    if (Physics* physics = Physics::TryCurrent()) {
        return physics->ClosestPoint(*this, point);
    }
    return GetTransform().GetPosition();
}

std::optional<RaycastHit> Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    if (Physics* physics = Physics::TryCurrent()) {
        return physics->RaycastOne(*this, origin, direction, maxDistance);
    }
    return std::nullopt;
}

void Collider::Enabled() {
    if (Physics* physics = Physics::TryCurrent()) {
        physics->Attach(*this);
    }
}

void Collider::Disabled() {
    // The entry is null if no physics was current when the collider was enabled; there is nothing
    // to detach then.
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && entry != nullptr) {
        physics->Detach(*this);
    }
}

void Collider::ShapeChanged() {
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && entry != nullptr) {
        physics->Reshape(*this);
    }
}

}  // namespace Engine
