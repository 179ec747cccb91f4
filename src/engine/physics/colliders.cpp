/*
 * Registers the fields of each concrete collider on top of those of Collider, and implements their
 * setters. Each setter stores its value and then calls ShapeChanged, which reaches the physics
 * only while the collider is in the world. Values are stored as given, without range checks.
 */
#include "engine/physics/colliders.h"

namespace Engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(Vector3 value) {
    size = value;
    ShapeChanged();
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis value) {
    direction = value;
    ShapeChanged();
}

void ConvexCollider::Describe(TypeBuilder<ConvexCollider>& type) {
    type.Base<Collider>().Field("mesh", &ConvexCollider::mesh);
}

// There is no comparison with the old mesh, unlike in SetCentre, so setting the same pointer again
// still asks for a reshape, for instance after its vertices were edited.
void ConvexCollider::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

// The flag chooses between triangles and hull, so it needs a reshape just as a new mesh does.
void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

}  // namespace Engine
