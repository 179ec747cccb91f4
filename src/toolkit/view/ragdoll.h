#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Kestrova::Vortane::Toolkit {

/// The eleven bones of a character's ragdoll, by key: 0 pelvis, 1 left hips, 2 left knee, 3 right hips, 4 right
/// knee, 5 left arm, 6 left elbow, 7 right arm, 8 right elbow, 9 middle spine, 10 head.
struct RagdollBones {
    static void Describe(Engine::TypeBuilder<RagdollBones>& type);

    static constexpr int BonesAmount = 11;
    static constexpr int MiddleSpine = 9;

    /// Throws std::out_of_range for a key outside 0..10.
    Engine::Ref<Engine::Transform>& operator[](int key);
    const Engine::Ref<Engine::Transform>& operator[](int key) const;
    /// The eleven bones in key order, a new array each time.
    std::array<Engine::Ref<Engine::Transform>, BonesAmount> Bones() const;

    Engine::Ref<Engine::Transform> pelvis;
    Engine::Ref<Engine::Transform> leftHips;
    Engine::Ref<Engine::Transform> leftKnee;
    Engine::Ref<Engine::Transform> rightHips;
    Engine::Ref<Engine::Transform> rightKnee;
    Engine::Ref<Engine::Transform> leftArm;
    Engine::Ref<Engine::Transform> leftElbow;
    Engine::Ref<Engine::Transform> rightArm;
    Engine::Ref<Engine::Transform> rightElbow;
    Engine::Ref<Engine::Transform> middleSpine;
    Engine::Ref<Engine::Transform> head;
};

/// Switches a character between its animation and physics. Animated, the bones' bodies are kinematic and follow
/// the pose, their colliders are off, and the character's root body moves it; physical, the animator stops, the
/// bones fall under their joints with their colliders on, and the root body is held without its own solid
/// colliders, so that nothing rests on the standing shape of a body that lies on the ground.
class Ragdoll final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Ragdoll>& type);

    /// Animated.
    void ToggleOn() { Toggle(true); }
    /// Physical.
    void ToggleOff() { Toggle(false); }
    /// Turns physical and pushes the middle spine at `point`, never downward, with `pushForceType`.
    void Push(Engine::Vector3 point, Engine::Vector3 direction, float pushForce);
    /// The same in the force mode that the caller gives.
    void Push(Engine::Vector3 point, Engine::Vector3 direction, float pushForce, Engine::ForceMode forceMode);

    bool IsOn() const { return isOn; }
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    Engine::Rigidbody* GetRootRigidbody() const { return rootRigidbody.Get(); }
    /// The body of the bone with that key; null before the object starts or where the bone has none.
    Engine::Rigidbody* GetBody(int key) const;
    Engine::Collider* GetCollider(int key) const;

    bool controlColliders = true;
    bool controlRigidbodies = true;
    Engine::ForceMode pushForceType = Engine::ForceMode::Impulse;
    RagdollBones ragdollBones;

private:
    void Start() override;
    void Toggle(bool animated);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Rigidbody> rootRigidbody;
    std::array<Engine::Ref<Engine::Rigidbody>, RagdollBones::BonesAmount> bodies;
    std::array<Engine::Ref<Engine::Collider>, RagdollBones::BonesAmount> colliders;
    /// The solid colliders of the root body's own object; its triggers stay as they are.
    std::vector<Engine::Ref<Engine::Collider>> rootColliders;
    bool started = false;
    bool isOn = false;
};

/// Makes trigger copies of the ragdoll's bone colliders on children of the bones, on a layer of their own, so that
/// what looks for triggers finds the limbs; with addTriggerSources each copy also relays its triggers.
class RagdollTriggersCreator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RagdollTriggersCreator>& type);

    void CreateTriggers();
    void ClearTriggers();

    std::string namingFormat = "{0}_trigger";
    std::string triggersLayerName = "RagdollTriggers";
    /// Puts a trigger relay beside each copy, which passes the copy as its own collider.
    bool addTriggerSources = false;
    RagdollBones bonesTriggers;
};

}  // namespace Kestrova::Vortane::Toolkit
