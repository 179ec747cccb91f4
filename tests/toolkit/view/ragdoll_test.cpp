/*
 * Drives a ragdoll made from the baked imp template through physics steps: animated, thrown,
 * falling and lying still, then copied into triggers and broken into pieces. The fixture supplies
 * the floor and the stepping, and each test makes its own imp. Three tests let some steps run
 * first, so that the start is over before they take references and baselines; the remaining one
 * pushes ahead of the start on purpose. One key from 0 to 10 picks the same bone among the
 * transforms, bodies, colliders and triggers.
 */
#include "toolkit/view/ragdoll.h"

#include <gtest/gtest.h>

#include "baked_floor.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "framework/tools/contact_relays.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

/// The baked imp on a floor.
class ImpRagdoll : public Testing::BakedFloor {
protected:
    ImpRagdoll() : BakedFloor(20.0F) {}

    // The scale is set on the root before the caller runs any step, so the start that comes with
    // the first step meets the imp at its final size.
    Ragdoll& MakeImp(float scale, Vector3 position = Vector3(0.0F)) {
        Ragdoll& imp =
            Engine::Resources::LoadTemplate<Ragdoll>("Characters/Imp/Imp").Instantiate({.position = position});
        imp.GetTransform().SetLocalScale(Vector3(scale));
        return imp;
    }
};

TEST_F(ImpRagdoll, TheImpTakesOverFromItsAnimationAndFallsInOnePieceWithoutJitterAtBothSizes) {
    for (const float scale : {1.0F, 1.8F}) {
        SCOPED_TRACE(scale);
        // The first imp is still in the scene when the second one is made, so the scale also
        // spreads them: x is 1.0 * 3 - 4 = -1 for the small imp and 1.8 * 3 - 4 = 1.4 for the
        // large one.
        Ragdoll& imp = MakeImp(scale, {scale * 3.0F - 4.0F, 0.0F, 0.0F});
        // Animated: the bones follow the clip on kinematic bodies, without colliders; the root body carries it.
        Steps(30);
        EXPECT_TRUE(imp.IsOn());
        EXPECT_TRUE(imp.GetAnimator()->IsEnabled());
        ASSERT_NE(imp.GetRootRigidbody(), nullptr);
        EXPECT_FALSE(imp.GetRootRigidbody()->IsKinematic());
        // Taken while the imp stands, and read again after ToggleOff to see that this same
        // collider went off.
        const Engine::Collider& standing = *imp.GetRootRigidbody()->GetObject().GetComponent<Engine::Collider>();
        EXPECT_TRUE(standing.IsEnabled()) << "it stands on its root's collider";
        std::vector<Engine::Transform*> bones;
        std::vector<Vector3> rest;
        for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
            ASSERT_NE(imp.GetBody(key), nullptr) << key;
            EXPECT_TRUE(imp.GetBody(key)->IsKinematic());
            EXPECT_FALSE(imp.GetCollider(key)->IsEnabled());
            bones.push_back(imp.ragdollBones[key].Get());
            // Local positions are relative to the parent and free of the imp's scale, so one limit
            // serves both sizes after the fall.
            rest.push_back(bones.back()->GetLocalPosition());
        }
        const float standingHead = bones[10]->GetPosition().y;
        EXPECT_NE(bones[10]->GetLocalRotation(), Engine::QuaternionIdentity()) << "the idle clip turns the head";

        // As a death throws it: backwards and a little up, at the chest.
        imp.ToggleOff();
        Engine::Rigidbody& spine = *imp.GetBody(RagdollBones::MiddleSpine);
        // The impulse grows with the scale, and the direction points slightly up because a push
        // loses its downward part.
        imp.Push(spine.GetWorldCentreOfMass(), {0.0F, 0.3F, -1.0F}, 6.0F * scale, Engine::ForceMode::Impulse);
        EXPECT_FALSE(imp.GetAnimator()->IsEnabled());
        EXPECT_TRUE(imp.GetRootRigidbody()->IsKinematic());
        EXPECT_FALSE(standing.IsEnabled()) << "nothing rests on the standing shape of a falling body";
        for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
            EXPECT_FALSE(imp.GetBody(key)->IsKinematic());
            EXPECT_TRUE(imp.GetCollider(key)->IsEnabled());
        }
        Steps(300);
        // Keeps the peak over 25 steps and all bones, so a twitch of one bone in a single step is
        // enough to fail.
        float fastest = 0.0F;
        for (int step = 0; step < 25; ++step) {
            Steps(1);
            for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
                fastest = std::max(fastest, glm::length(imp.GetBody(key)->GetVelocity()));
            }
        }
        // Lying still after 6 s, for half a second: no bone jitters.
        EXPECT_LT(fastest, 0.1F * scale);
        EXPECT_LT(bones[10]->GetPosition().y, standingHead * 0.8F) << "it fell";
        // Key 0, the pelvis, is left out: the checks below need a joint that holds the bone at a
        // fixed place under its parent, and the pelvis moves with the fall.
        for (std::size_t key = 1; key < bones.size(); ++key) {
            SCOPED_TRACE(bones[key]->GetObject().GetName());
            // Each bone stays on its joint, within 2 cm of an imp 2 m tall, and above the floor.
            EXPECT_LT(glm::distance(bones[key]->GetLocalPosition(), rest[key]), 0.02F);
            EXPECT_FALSE(bones[key]->GetObject().GetComponent<Engine::Joint>()->IsBroken());
            EXPECT_GT(bones[key]->GetPosition().y, -0.02F * scale);
        }
    }
}

TEST_F(ImpRagdoll, APushTurnsItPhysicalNeverDownwardAndInTheForceModeItIsGiven) {
    Ragdoll& imp = MakeImp(1.0F);
    Steps(2);
    Engine::Rigidbody& spine = *imp.GetBody(RagdollBones::MiddleSpine);
    const float mass = spine.GetMass();
    const auto velocity = [&spine] { return spine.GetVelocity(); };

    // The bones keep the little speed that the idle clip gave them.
    imp.ToggleOff();
    EXPECT_FALSE(imp.IsOn());
    // No step runs from here on, so neither gravity nor the joints change the velocity. The pushes
    // add up, and each check compares with this one baseline.
    const Vector3 start = velocity();
    // Straight down is no push at all.
    imp.Push(spine.GetWorldCentreOfMass(), {0.0F, -1.0F, 0.0F}, 5.0F);
    // Without its downward part this direction is the zero vector. Normalising that would give
    // NaN, which fails this comparison too.
    EXPECT_LT(glm::distance(velocity(), start), 1e-4F);
    // Down and along x pushes along x alone, with the ragdoll's impulse.
    imp.Push(spine.GetWorldCentreOfMass(), {1.0F, -1.0F, 0.0F}, 5.0F);
    // The downward part has to go before the length counts: (1, -1, 0) becomes (1, 0, 0) and x
    // gains 5 / mass. Normalised first, x would gain just 0.71 of that.
    EXPECT_NEAR(velocity().x - start.x, 5.0F / mass, 0.01F);
    EXPECT_NEAR(velocity().y - start.y, 0.0F, 1e-4F);
    // A push in a mode of the caller's adds a change of velocity, whatever the mass.
    imp.Push(spine.GetWorldCentreOfMass(), {0.0F, 0.0F, 1.0F}, 2.0F, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(velocity().z - start.z, 2.0F, 0.01F);
    // The x speed from the earlier push is still there: the new push adds to the velocity and does
    // not replace it.
    EXPECT_NEAR(velocity().x - start.x, 5.0F / mass, 0.01F);

    // Keys end at 10, so 11 and -1 are the nearest ones outside the range on either side.
    EXPECT_THROW((void)imp.ragdollBones[11], std::out_of_range);
    EXPECT_THROW((void)imp.ragdollBones[-1], std::out_of_range);
    EXPECT_EQ(imp.ragdollBones.Bones()[9].Get(), &spine.GetTransform());
}

TEST_F(ImpRagdoll, APushBeforeTheStartLeavesItPhysicalAndTriggerCopiesOfTheBonesComeAndGo) {
    Ragdoll& imp = MakeImp(1.0F);
    // Neither a step nor ToggleOff comes before this push, so the push alone has to make the imp
    // physical, and the start inside Steps has to respect that.
    imp.Push(imp.GetTransform().GetPosition(), {0.0F, 0.0F, 1.0F}, 1.0F);
    Steps(2);
    EXPECT_FALSE(imp.IsOn()) << "the start that follows does not animate it again";
    EXPECT_FALSE(imp.GetAnimator()->IsEnabled());

    auto& creator = imp.GetObject().AddComponent<RagdollTriggersCreator>();
    creator.CreateTriggers();
    EXPECT_EQ(creator.bonesTriggers[0]->GetObject().GetComponent<Framework::TriggerSource>(), nullptr)
        << "relays come only when asked for";
    creator.addTriggerSources = true;
    // The second call has to replace the triggers of the first one. Were they kept, the pelvis
    // would count five children below instead of four.
    creator.CreateTriggers();
    for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
        const Engine::Transform* bone = imp.ragdollBones[key].Get();
        const Engine::Transform* trigger = creator.bonesTriggers[key].Get();
        ASSERT_NE(trigger, nullptr) << key;
        EXPECT_EQ(trigger->GetObject().GetParent(), &bone->GetObject());
        EXPECT_EQ(trigger->GetObject().GetName(), bone->GetObject().GetName() + "_trigger");
        EXPECT_EQ(trigger->GetObject().GetLayer(), 1);
        const auto* copy = trigger->GetObject().GetComponent<Engine::Collider>();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsTrigger());
        EXPECT_EQ(copy->GetShape(), imp.GetCollider(key)->GetShape());
        EXPECT_EQ(copy->GetCentre(), imp.GetCollider(key)->GetCentre());
        const auto* relay = trigger->GetObject().GetComponent<Framework::TriggerSource>();
        ASSERT_NE(relay, nullptr) << key;
        EXPECT_EQ(relay->attachedCollider.Get(), copy);
    }
    // Made twice, kept once: the pelvis holds its three bones and one trigger.
    EXPECT_EQ(imp.ragdollBones[0]->GetObject().GetChildCount(), 4U);
    // A copy of the reference, held apart from the creator's own entry: it turns false because the
    // trigger is destroyed, not because the creator forgot it.
    const Engine::Ref<Engine::Transform> headTrigger = creator.bonesTriggers[10];
    creator.ClearTriggers();
    EXPECT_FALSE(headTrigger);
    EXPECT_EQ(creator.bonesTriggers[10].Get(), nullptr);
}

TEST_F(ImpRagdoll, TheImpShattersIntoItsModelsPiecesAndHidesItsBody) {
    Ragdoll& imp = MakeImp(1.8F);
    Steps(5);
    auto& fracturable = *imp.GetObject().GetComponent<Engine::Fracturable>();
    // The pieces exist before the break but stay inactive; fracturing swaps which of the two, body
    // or pieces, is active.
    Engine::Object* pieces = fracturable.GetPiecesRoot();
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->GetChildCount(), 8U);
    EXPECT_FALSE(pieces->IsActive());
    EXPECT_TRUE(fracturable.Fracture({0.0F, 0.8F, 0.3F}).IsSucceeded());
    EXPECT_FALSE(imp.GetObject().FindChild("Body")->IsActive());
    EXPECT_TRUE(pieces->IsActive());
    // In world space and taken before the pieces fly. At scale 1.8 the local height 0.8 lies 1.44
    // above the imp's root.
    const Vector3 middle = imp.GetTransform().TransformPoint({0.0F, 0.8F, 0.0F});
    Steps(60);
    for (std::size_t i = 0; i < pieces->GetChildCount(); ++i) {
        const Engine::Transform& piece = pieces->GetChild(i).GetTransform();
        EXPECT_GT(piece.GetPosition().y, -0.1F) << "landed on the floor";
        EXPECT_LT(glm::distance(piece.GetPosition(), middle), 8.0F) << "and stayed near";
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
