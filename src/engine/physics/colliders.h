#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/render_assets.h"

namespace Engine {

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

/// The convex hull of a mesh's vertices, in its object's space. Writing the mesh reshapes it at the next step or
/// query.
class ConvexCollider final : public Collider {
public:
    static void Describe(TypeBuilder<ConvexCollider>& type);
    ConvexCollider() : Collider(ColliderShape::Convex) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value);

private:
    friend class Physics;
    std::shared_ptr<Mesh> mesh;
};

/// A mesh's triangles, all of its sub-meshes, for static and kinematic scenery. On a dynamic body, or with `convex`,
/// it acts as the hull of its vertices, since a moving hollow shell cannot be solved. Writing the mesh reshapes it
/// at the next step or query.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value);
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

private:
    friend class Physics;
    std::shared_ptr<Mesh> mesh;
    bool convex = false;
};

}  // namespace Engine
