#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace Engine {

namespace Detail {
struct PhysicsActor;
}  // namespace Detail

/// How a push changes a body's motion.
enum class ForceMode : std::uint8_t {
    /// Newtons (newton metres for a torque), over the next step: mass matters.
    Force,
    /// Metres per second squared (radians for a torque), over the next step, whatever the mass.
    Acceleration,
    /// Newton seconds, at once: mass matters.
    Impulse,
    /// Metres per second (radians for a torque), at once, whatever the mass.
    VelocityChange,
};

/// Three flags, one per world axis.
struct AxisFlags {
    static void Describe(TypeBuilder<AxisFlags>& type);

    bool x = false;
    bool y = false;
    bool z = false;

    friend bool operator==(const AxisFlags&, const AxisFlags&) = default;
};

/// Moves its object by the simulation: the colliders on its object and on children without a body of their own make
/// up its shape. A kinematic body is moved by its transform and pushes dynamic ones aside; a dynamic one is moved by
/// forces, and its transform is written after every step. Writing the transform of either teleports it.
class Rigidbody final : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& type);

    Rigidbody() = default;

    /// Kilograms; values below 1e-4 count as that.
    float GetMass() const { return mass; }
    void SetMass(float value);
    /// Slows the motion, per second: each step divides the velocity by 1 + drag × step. Angular drag does the same
    /// for the turning.
    float GetDrag() const { return drag; }
    void SetDrag(float value);
    float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    /// Takes effect at once, so that a push straight after turning dynamic moves the body.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    /// Axes along which the body does not move.
    AxisFlags GetFreezePosition() const { return freezePosition; }
    void SetFreezePosition(AxisFlags value);
    /// Axes about which the body does not turn.
    AxisFlags GetFreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(AxisFlags value);

    /// Metres per second. A kinematic body reports the speed at which its transform moved it in the last step.
    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 value);
    /// Radians per second about each world axis.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    /// The world point about which it turns; its object's position while it has no solid collider.
    Vector3 GetWorldCentreOfMass() const;
    bool IsSleeping() const;
    void WakeUp();

    /// Pushes through the centre of mass. Nothing happens to a kinematic body or one that is not in the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point, which turns the body too.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// About the world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` at the body's point nearest to it, fading to nothing at `radius` (a radius of 0
    /// does not fade). The push comes from `upwardsModifier` metres below the position, which lifts the body.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0F,
                           ForceMode mode = ForceMode::Force);

    bool IsInWorld() const { return actor != nullptr; }

private:
    friend class Physics;

    void Enabled() override;
    void Disabled() override;
    void PropertiesChanged();

    float mass = 1.0F;
    float drag = 0.0F;
    float angularDrag = 0.05F;
    bool useGravity = true;
    bool isKinematic = false;
    AxisFlags freezePosition;
    AxisFlags freezeRotation;
    /// Kept while the body is out of the world, and given to it when it joins.
    Vector3 velocity{0.0F};
    Vector3 angularVelocity{0.0F};
    Detail::PhysicsActor* actor = nullptr;
};

}  // namespace Engine
