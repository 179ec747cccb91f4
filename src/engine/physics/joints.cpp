/*
 * Connects joint components to the running physics. Enabling a joint registers it, disabling takes
 * it out, and a setter on a registered joint has the simulation measure and build it again.
 * Without a current `Physics` a change stays in the fields until the joint attaches.
 */
#include "engine/physics/joints.h"

#include "engine/physics/physics.h"

namespace Engine {

void Joint::Describe(TypeBuilder<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque)
        .Field("enableCollision", &Joint::enableCollision);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    SettingsChanged();
}

void Joint::SetAnchor(Vector3 value) {
    anchor = value;
    SettingsChanged();
}

void Joint::SetAxis(Vector3 value) {
    axis = value;
    SettingsChanged();
}

void Joint::SetBreakForce(float value) {
    breakForce = value;
    SettingsChanged();
}

void Joint::Enabled() {
    // A joint that tore stays out of the simulation, even when its object is switched off and on
    // again.
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && !broken) {
        physics->Attach(*this);
    }
}

void Joint::Disabled() {
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && entry != nullptr) {
        physics->Detach(*this);
    }
}

void Joint::SettingsChanged() {
    // Reconfiguring takes the placement at the next sync as the new rest pose, so a change made
    // while the bodies are displaced shifts where the joint holds them.
    if (Physics* physics = Physics::TryCurrent(); physics != nullptr && entry != nullptr) {
        physics->Reconfigure(*this);
    }
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
    type.Base<Joint>()
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
    type.Base<Joint>()
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("minAngle", &HingeJoint::minAngle)
        .Field("maxAngle", &HingeJoint::maxAngle);
}

void HingeJoint::SetLimits(float min, float max) {
    useLimits = true;
    minAngle = min;
    maxAngle = max;
    SettingsChanged();
}

float HingeJoint::GetAngle() const {
    Physics* physics = Physics::TryCurrent();
    return physics != nullptr ? physics->GetHingeAngle(*this) : 0.0F;
}

}  // namespace Engine
