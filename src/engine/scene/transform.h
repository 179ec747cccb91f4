#pragma once

#include "engine/scene/component.h"

namespace Engine {

enum class Space : std::uint8_t { Self, World };

/// Where an object is: its placement relative to its parent, and the world placement derived from it. Every object
/// has one, as its first component. Writing any placement moves the children along.
class Transform final : public Component {
public:
    static void Describe(TypeBuilder<Transform>& type);

    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);
    /// Degrees, each in [0, 360).
    Vector3 GetLocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return ToEuler(GetRotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    /// The world scale as far as a scale can be told apart from rotation.
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 GetForward() const { return GetRotation() * Vector3(0.0F, 0.0F, 1.0F); }
    Vector3 GetRight() const { return GetRotation() * Vector3(1.0F, 0.0F, 0.0F); }
    Vector3 GetUp() const { return GetRotation() * Vector3(0.0F, 1.0F, 0.0F); }
    /// Turns the forward axis to `direction`; a zero direction leaves the rotation alone.
    void SetForward(Vector3 direction);
    void LookAt(Vector3 target, Vector3 up = Vector3(0.0F, 1.0F, 0.0F));

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    const Matrix4& GetLocalToWorld() const;
    /// Zero scales give zero here rather than infinities.
    Matrix4 GetWorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    Transform* GetParent() const;
    /// Counts up on every change of this placement or a parent's, so that others can tell that it moved.
    std::uint64_t GetVersion() const { return version; }
    /// Whether whoever instantiated the object chose its position, which then stands over any position that the
    /// object's own data would give it (a rectangle's anchors, say).
    bool IsPlacedByCreator() const { return placedByCreator; }

private:
    friend class Object;
    friend class World;

    /// Marks this and every child as moved.
    void Invalidate();

    Vector3 localPosition{0.0F};
    Quaternion localRotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 localScale{1.0F};
    mutable Matrix4 localToWorld{1.0F};
    mutable bool worldValid = false;
    std::uint64_t version = 0;
    bool placedByCreator = false;
};

}  // namespace Engine
