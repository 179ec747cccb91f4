#pragma once

#include <memory>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/physics/collider.h"

namespace Engine {

/// Shared points and triangles for convex and mesh colliders, in the space of the object that uses them. It stands
/// in for the renderer's mesh, and one loaded file serves every instance.
class CollisionMesh final : public Asset {
public:
    static void Describe(TypeBuilder<CollisionMesh>& type);

    std::vector<Vector3> points;
    /// Three indices into `points` per triangle; a convex collider does without.
    std::vector<int> triangles;
};

class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float GetRadius() const { return radius; }
    void SetRadius(float value);

private:
    friend class Physics;
    float radius = 0.5F;
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);
    BoxCollider() : Collider(ColliderShape::Box) {}

    /// The whole size, not the half.
    Vector3 GetSize() const { return size; }
    void SetSize(Vector3 value);

private:
    friend class Physics;
    Vector3 size{1.0F};
};

enum class Axis : std::uint8_t { X, Y, Z };

/// A cylinder with round ends along one axis of its object.
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    float GetRadius() const { return radius; }
    void SetRadius(float value);
    /// From end to end, the round ends included; never less than the diameter.
    float GetHeight() const { return height; }
    void SetHeight(float value);
    Axis GetDirection() const { return direction; }
    void SetDirection(Axis value);

private:
    friend class Physics;
    float radius = 0.5F;
    float height = 2.0F;
    Axis direction = Axis::Y;
};

/// The convex hull of a mesh's points.
class ConvexCollider final : public Collider {
public:
    static void Describe(TypeBuilder<ConvexCollider>& type);
    ConvexCollider() : Collider(ColliderShape::Convex) {}

    const std::shared_ptr<const CollisionMesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> value);

private:
    friend class Physics;
    std::shared_ptr<const CollisionMesh> mesh;
};

/// A mesh's triangles, for static and kinematic scenery. On a dynamic body, or with `convex`, it acts as the hull of
/// its points, since a moving hollow shell cannot be solved.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    const std::shared_ptr<const CollisionMesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> value);
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

private:
    friend class Physics;
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

}  // namespace Engine
