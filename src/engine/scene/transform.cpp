/*
 * Keeps an object's placement relative to its parent and derives the world placement from it.
 * World setters convert their value into the parent's space and go through the local setters,
 * which call Invalidate so that this transform and its descendants drop their cached matrices and
 * raise their versions. The matrix is rebuilt on the next read, parents first, while world
 * rotation, scale and the inverse matrix are worked out anew on each call.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

namespace Engine {

void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Field("position", &Transform::localPosition)
        .Field("rotation", &Transform::localRotation)
        .Field("scale", &Transform::localScale);
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalizing keeps rounding errors of repeated turns from building up until the matrix
    // distorts the object.
    localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale = scale;
    Invalidate();
}

Vector3 Transform::GetPosition() const {
    return Vector3(GetLocalToWorld()[3]);
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->GetRotation()) * rotation : rotation);
}

// Multiplies component by component and ignores rotation between levels. A parent scaled (2, 1, 1)
// over an unscaled child turned 90 degrees about z gives (2, 1, 1), though it is the child's y
// axis that gets stretched.
Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(Vector3 direction) {
    if (Normalize(direction) != Vector3(0.0F)) {
        SetRotation(LookRotation(direction));
    }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = target - GetPosition();
    if (Normalize(direction) != Vector3(0.0F)) {
        SetRotation(LookRotation(direction, up));
    }
}

void Transform::Translate(Vector3 offset, Space space) {
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 degrees, Space space) {
    const Quaternion turn = Euler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // Turns the offset from the pivot: at x = 3 around x = 1, half a turn about y makes the offset
    // 2 into -2 and the position -1.
    SetPosition(point + turn * (GetPosition() - point));
    SetRotation(turn * GetRotation());
}

const Matrix4& Transform::GetLocalToWorld() const {
    if (!worldValid) {
        const Matrix4 local =
            glm::scale(glm::translate(Matrix4(1.0F), localPosition) * glm::mat4_cast(localRotation), localScale);
        const Transform* parent = GetParent();
        localToWorld = parent != nullptr ? parent->GetLocalToWorld() * local : local;
        worldValid = true;
    }
    return localToWorld;
}

Matrix4 Transform::GetWorldToLocal() const {
    // Inverting level by level, in the reverse order of GetLocalToWorld, leaves zero scales to be
    // handled where each one occurs.
    const Matrix4 inverseLocal = InverseTransformMatrix(localPosition, localRotation, localScale);
    const Transform* parent = GetParent();
    return parent != nullptr ? inverseLocal * parent->GetWorldToLocal() : inverseLocal;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return Vector3(GetLocalToWorld() * Vector4(point, 1.0F));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(GetWorldToLocal() * Vector4(point, 1.0F));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    // A w of 0 drops the translation but keeps the scale, unlike TransformDirection, which only
    // rotates.
    return Vector3(GetLocalToWorld() * Vector4(vector, 0.0F));
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return Vector3(GetWorldToLocal() * Vector4(vector, 0.0F));
}

Transform* Transform::GetParent() const {
    const Object* parent = GetObject().GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::Invalidate() {
    worldValid = false;
    // Counts even when the matrix was already stale, and the children are visited regardless, so
    // that no move goes unnoticed by those comparing versions.
    ++version;
    const Object& object = GetObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        object.GetChild(i).GetTransform().Invalidate();
    }
}

}  // namespace Engine
