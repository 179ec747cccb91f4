/*
 * Switches a character between animation and physics, and builds trigger copies of its bone
 * colliders. Bones are addressed by an integer key, and the parts found on them sit in arrays
 * under the same key, with null where a bone lacks one. Start gathers those parts once, Toggle
 * flips them between the two states, and Push gathers them if needed, lets go of the animation and
 * applies the force. The triggers creator reads the same bones but keeps its results in a bone set
 * of its own.
 */
#include "toolkit/view/ragdoll.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/tools/contact_relays.h"
#include "framework/tools/extensions.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Vector3;

namespace {

using BoneMember = Engine::Ref<Engine::Transform> RagdollBones::*;

/// The bones' fields in key order.
constexpr std::array<std::pair<const char*, BoneMember>, RagdollBones::BonesAmount> boneFields = {{
    {"pelvis", &RagdollBones::pelvis},
    {"leftHips", &RagdollBones::leftHips},
    {"leftKnee", &RagdollBones::leftKnee},
    {"rightHips", &RagdollBones::rightHips},
    {"rightKnee", &RagdollBones::rightKnee},
    {"leftArm", &RagdollBones::leftArm},
    {"leftElbow", &RagdollBones::leftElbow},
    {"rightArm", &RagdollBones::rightArm},
    {"rightElbow", &RagdollBones::rightElbow},
    {"middleSpine", &RagdollBones::middleSpine},
    {"head", &RagdollBones::head},
}};

}  // namespace

void RagdollBones::Describe(Engine::TypeBuilder<RagdollBones>& type) {
    // Uses the same table as the key lookup, so field names and keys cannot drift apart.
    for (const auto& [name, member] : boneFields) {
        type.Field(name, member);
    }
}

// The key is a row number in boneFields, so key 9 gives middleSpine and reordering the table
// changes what every stored key means. The range is checked before the cast, as a negative key
// would become a huge index.
Engine::Ref<Engine::Transform>& RagdollBones::operator[](int key) {
    if (key < 0 || key >= BonesAmount) {
        throw std::out_of_range(Engine::Format("A ragdoll has no bone with the key {0}: keys run from 0 to 10.", key));
    }
    return this->*boneFields[static_cast<std::size_t>(key)].second;
}

// Returns copies of the references, so assigning to the array leaves the bones themselves as they
// were.
std::array<Engine::Ref<Engine::Transform>, RagdollBones::BonesAmount> RagdollBones::Bones() const {
    std::array<Engine::Ref<Engine::Transform>, BonesAmount> bones;
    for (int key = 0; key < BonesAmount; ++key) {
        bones[static_cast<std::size_t>(key)] = (*this)[key];
    }
    return bones;
}

const Engine::Ref<Engine::Transform>& RagdollBones::operator[](int key) const {
    // Shares the range check and lookup with the other overload. Casting const away is sound here
    // because that overload only reads, and the result is handed back as const.
    return const_cast<RagdollBones&>(*this)[key];
}

void Ragdoll::Describe(Engine::TypeBuilder<Ragdoll>& type) {
    type.Field("controlColliders", &Ragdoll::controlColliders)
        .Field("controlRigidbodies", &Ragdoll::controlRigidbodies)
        .Field("pushForceType", &Ragdoll::pushForceType)
        .Field("ragdollBones", &Ragdoll::ragdollBones)
        .Method("ToggleOn", &Ragdoll::ToggleOn)
        .Method("ToggleOff", &Ragdoll::ToggleOff);
}

void Ragdoll::Start() {
    if (started) {
        // Pushed before its object started: it found its parts then, and stays physical.
        return;
    }
    animator = GetComponent<Engine::Animator>();
    rootRigidbody = GetObject().GetComponentInParent<Engine::Rigidbody>(true);
    for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
        const auto index = static_cast<std::size_t>(key);
        const Engine::Transform* bone = ragdollBones[key].Get();
        Engine::Rigidbody* body = bone != nullptr ? bone->GetObject().GetComponent<Engine::Rigidbody>() : nullptr;
        bodies[index] = body;
        // A collider is recorded only where the bone also has a rigidbody; otherwise the slot
        // holds null and the later loops pass over it.
        colliders[index] = body != nullptr ? body->GetObject().GetComponent<Engine::Collider>() : nullptr;
    }
    if (const Engine::Rigidbody* root = rootRigidbody.Get()) {
        for (Engine::Collider* collider : root->GetObject().GetComponents<Engine::Collider>()) {
            // Triggers on the root are left out, so Toggle leaves their enabled state alone while
            // the solid colliders are switched.
            if (!collider->IsTrigger()) {
                rootColliders.emplace_back(collider);
            }
        }
    }
    // The character's own colliders never touch each other: its rounded parts overlap where they meet, and would
    // push the limbs apart, and the root's collider stands where the bones fall.
    if (Engine::Physics* physics = Engine::Physics::TryCurrent()) {
        // One group number covers the root and all bones. Unlike rootColliders, it takes in every
        // collider on those objects, triggers too. Without a running physics world this step is
        // skipped and the rest of the start goes on.
        const std::uint32_t group = physics->NewIgnoreGroup();
        if (const Engine::Rigidbody* root = rootRigidbody.Get()) {
            for (Engine::Collider* collider : root->GetObject().GetComponents<Engine::Collider>()) {
                physics->SetIgnoreGroup(*collider, group);
            }
        }
        for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
            if (const Engine::Rigidbody* alive = body.Get()) {
                for (Engine::Collider* collider : alive->GetObject().GetComponents<Engine::Collider>()) {
                    physics->SetIgnoreGroup(*collider, group);
                }
            }
        }
    }
    started = true;
    // Comes after the gathering, since Toggle works through the arrays and the root found above.
    Toggle(true);
}

// Gives null for a key out of range as well as for a bone without a body, where the bone lookup
// itself would throw.
Engine::Rigidbody* Ragdoll::GetBody(int key) const {
    return key >= 0 && key < RagdollBones::BonesAmount ? bodies[static_cast<std::size_t>(key)].Get() : nullptr;
}

Engine::Collider* Ragdoll::GetCollider(int key) const {
    return key >= 0 && key < RagdollBones::BonesAmount ? colliders[static_cast<std::size_t>(key)].Get() : nullptr;
}

// Bones and root take opposite roles. With animated true the bone bodies are kinematic, their
// colliders off, and the root moves by physics; with false the bones fall while the root is held.
// The two control flags limit only the bone bodies and the colliders: the root's kinematic state
// and the animator switch regardless.
void Ragdoll::Toggle(bool animated) {
    if (animated == isOn) {
        return;
    }
    isOn = animated;
    Engine::Rigidbody* root = rootRigidbody.Get();
    if (controlRigidbodies) {
        for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
            if (Engine::Rigidbody* alive = body.Get()) {
                alive->SetKinematic(animated);
            }
        }
        // Clears the root's speed before it is made kinematic below; on the way back the order is
        // reversed, and the speed is cleared once the root is dynamic again.
        if (!animated && root != nullptr) {
            root->SetVelocity(Engine::Vector3Zero());
        }
    }
    if (controlColliders) {
        for (const Engine::Ref<Engine::Collider>& collider : colliders) {
            if (Engine::Collider* alive = collider.Get()) {
                alive->SetEnabled(!animated);
            }
        }
        for (const Engine::Ref<Engine::Collider>& collider : rootColliders) {
            if (Engine::Collider* alive = collider.Get()) {
                alive->SetEnabled(animated);
            }
        }
    }
    if (root != nullptr) {
        root->SetKinematic(!animated);
        if (animated) {
            root->SetVelocity(Engine::Vector3Zero());
        }
    }
    if (Engine::Animator* alive = animator.Get()) {
        alive->SetEnabled(animated);
    }
}

void Ragdoll::Push(Vector3 point, Vector3 direction, float pushForce) {
    Push(point, direction, pushForce, pushForceType);
}

void Ragdoll::Push(Vector3 point, Vector3 direction, float pushForce, Engine::ForceMode forceMode) {
    if (!started) {
        // A push before the object started finds its parts first, as the start would.
        Start();
    }
    // Must come before the force, because a body that is still kinematic would not respond to it.
    ToggleOff();
    // Drops any downward part and limits the upward one before normalizing. A direction of (3, -2,
    // 4) becomes (3, 0, 4), then (0.6, 0, 0.8), and a pushForce of 10 gives (6, 0, 8).
    direction.y = std::clamp(direction.y, 0.0F, 1.0F);
    direction = Engine::Normalize(direction);
    if (Engine::Rigidbody* spine = GetBody(RagdollBones::MiddleSpine)) {
        spine->AddForceAtPosition(direction * pushForce, point, forceMode);
    }
}

void RagdollTriggersCreator::Describe(Engine::TypeBuilder<RagdollTriggersCreator>& type) {
    type.Field("namingFormat", &RagdollTriggersCreator::namingFormat)
        .Field("triggersLayerName", &RagdollTriggersCreator::triggersLayerName)
        .Field("addTriggerSources", &RagdollTriggersCreator::addTriggerSources)
        .Field("bonesTriggers", &RagdollTriggersCreator::bonesTriggers)
        .Method("CreateTriggers", &RagdollTriggersCreator::CreateTriggers)
        .Method("ClearTriggers", &RagdollTriggersCreator::ClearTriggers);
}

void RagdollTriggersCreator::CreateTriggers() {
    // Removes the earlier set first, so running this again replaces the triggers instead of
    // doubling them.
    ClearTriggers();
    const Ragdoll* ragdoll = GetComponent<Ragdoll>();
    if (ragdoll == nullptr) {
        throw Engine::Error(
            Engine::Format("'{0}' has a RagdollTriggersCreator without a Ragdoll beside it.", GetObject().GetName()));
    }
    // An unknown layer name gives no value, and the new triggers then keep the layer they were
    // created with.
    const std::optional<int> layer = Engine::Layers::Current().Find(triggersLayerName);
    for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
        bonesTriggers[key] = nullptr;
        Engine::Transform* bone = ragdoll->ragdollBones[key].Get();
        // Looks for a collider alone, so a bone without a rigidbody still gets a trigger, unlike
        // in the ragdoll's own arrays.
        const Engine::Collider* collider =
            bone != nullptr ? bone->GetObject().GetComponent<Engine::Collider>() : nullptr;
        if (collider == nullptr) {
            continue;
        }
        // The bone's name fills the format: "{0} Trigger" on a bone called Head gives "Head
        // Trigger".
        Engine::Object& trigger =
            Engine::CreateObject(Engine::Format(namingFormat, bone->GetObject().GetName()), &bone->GetObject());
        // An identity placement under the bone gives the copy the bone's own frame, so the
        // collider's local offset and size land exactly on the original.
        trigger.GetTransform().SetLocalPosition(Engine::Vector3Zero());
        trigger.GetTransform().SetLocalRotation(Engine::QuaternionIdentity());
        trigger.GetTransform().SetLocalScale(Engine::Vector3One());
        auto& copy = static_cast<Engine::Collider&>(Framework::CopyTo(*collider, trigger));
        // Without this the copy would be a second solid collider in the same place as the bone's.
        copy.SetTrigger(true);
        if (layer) {
            trigger.SetLayer(*layer);
        }
        if (addTriggerSources) {
            trigger.AddComponent<Framework::TriggerSource>().attachedCollider = copy;
        }
        bonesTriggers[key] = trigger.GetTransform();
    }
    Framework::SetSceneDirty(GetObject());
}

void RagdollTriggersCreator::ClearTriggers() {
    for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
        if (Engine::Transform* trigger = bonesTriggers[key].Get()) {
            // Destroyed at once, so CreateTriggers does not build new triggers while the old ones
            // still hang under the bones.
            Engine::World::Current().DestroyImmediate(trigger->GetObject());
        }
        // Cleared even when the trigger was already gone, so no stale reference stays in the
        // stored set.
        bonesTriggers[key] = nullptr;
    }
    Framework::SetSceneDirty(GetObject());
}

}  // namespace Kestrova::Vortane::Toolkit
