#pragma once

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody;

namespace Detail {
struct JointEntry;
}  // namespace Detail

/// Holds the body on its object to another body, or to the world where there is none. The two keep the placement
/// relative to each other that they had when the joint joined the world. The joint works once both bodies are in
/// the world; anchors are in the object's space, so they follow its scale.
class Joint : public Component {
public:
    static void Describe(TypeBuilder<Joint>& type);

    void SetConnectedBody(Rigidbody* body);
    Vector3 GetAnchor() const { return anchor; }
    void SetAnchor(Vector3 value);
    void SetAxis(Vector3 value);
    float GetBreakForce() const { return breakForce; }
    void SetBreakForce(float value);

    /// Whether a force beyond the break force or torque tore it. A broken joint holds nothing any more.
    bool IsBroken() const { return broken; }
    /// Raised after the step that broke it.
    Event<Joint&> Broken;

protected:
    Joint() = default;

    void Enabled() override;
    void Disabled() override;
    void SettingsChanged();

private:
    friend class Physics;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0F};
    Vector3 axis{1.0F, 0.0F, 0.0F};
    /// Newtons; 0 or less never breaks.
    float breakForce = 0.0F;
    /// Newton metres; 0 or less never breaks. The simulation has one threshold, the lower of the two.
    float breakTorque = 0.0F;
    /// Whether the two bodies still touch each other.
    bool enableCollision = false;
    bool broken = false;
    Detail::JointEntry* entry = nullptr;
};

/// A ball joint for a limb: it twists about the axis between the low and high limits, and swings about the swing axis
/// (swing 1) and about the third axis (swing 2) up to the swing limits. Degrees.
class CharacterJoint final : public Joint {
public:
    static void Describe(TypeBuilder<CharacterJoint>& type);

private:
    friend class Physics;

    Vector3 swingAxis{0.0F, 1.0F, 0.0F};
    float lowTwistLimit = -20.0F;
    float highTwistLimit = 70.0F;
    float swing1Limit = 40.0F;
    float swing2Limit = 40.0F;
};

/// A hinge about the axis, with optional limits in degrees from the starting angle.
class HingeJoint final : public Joint {
public:
    static void Describe(TypeBuilder<HingeJoint>& type);

    /// Degrees from the starting angle; 0 while the joint is not in the world.
    float GetAngle() const;
    /// Turns the limits on, in degrees from the starting angle.
    void SetLimits(float min, float max);

private:
    friend class Physics;

    bool useLimits = false;
    float minAngle = -90.0F;
    float maxAngle = 90.0F;
};

}  // namespace Engine
