#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody;

namespace Detail {
struct ColliderEntry;
}  // namespace Detail

enum class ColliderShape : std::uint8_t { Sphere, Box, Capsule, Convex, Mesh };

/// The shape of an object for contacts, triggers and queries, in the object's own space and scale. While it is
/// active and enabled it is in the physics world: as a part of the nearest body up its parents, or static where
/// there is none. Sizes are in metres before the object's scale.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    ColliderShape GetShape() const { return shape; }

    /// The middle of the shape, in the object's space.
    Vector3 GetCentre() const { return centre; }
    void SetCentre(Vector3 value);
    /// A trigger reports overlaps and pushes nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);

    /// The body it moves with, or null for a static collider and one that is not in the world.
    Rigidbody* GetAttachedRigidbody() const;
    bool IsInWorld() const { return entry != nullptr; }
    /// Colliders that share a non-zero group never touch each other (Physics::SetIgnoreGroup).
    std::uint32_t GetIgnoreGroup() const { return ignoreGroup; }

    /// The world-space box around the shape where its transform is now.
    Bounds GetBounds() const;
    /// The point of the shape nearest to `point`: `point` itself when it lies inside. A mesh that is not convex has
    /// no inside, and gives the nearest point of its surface.
    Vector3 ClosestPoint(Vector3 point) const;
    /// A ray against this collider alone, whatever its layer and trigger flag; a ray that starts inside finds nothing.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = maxQueryDistance) const;

protected:
    explicit Collider(ColliderShape kind) : shape(kind) {}

    void Enabled() override;
    void Disabled() override;
    /// Sizes changed: the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class Physics;

    Vector3 centre{0.0F};
    bool isTrigger = false;
    ColliderShape shape;
    std::uint32_t ignoreGroup = 0;
    Detail::ColliderEntry* entry = nullptr;
};

}  // namespace Engine
