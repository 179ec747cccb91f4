#include "engine/physics/joints.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

using Joints = PhysicsTest;

/// One bone of an eleven-bone figure: its pivot relative to its parent bone, in the figure's unscaled space.
struct Bone {
    const char* name;
    int parent;
    Vector3 pivot;
    /// Toward the next bone: the capsule's direction and the joint's twist axis.
    Vector3 along;
};

constexpr Bone bones[] = {
    {"Pelvis", -1, {0.0F, 1.0F, 0.0F}, {0.0F, 1.0F, 0.0F}},
    {"LeftHips", 0, {-0.12F, -0.05F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {"LeftKnee", 1, {0.0F, -0.45F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {"RightHips", 0, {0.12F, -0.05F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {"RightKnee", 3, {0.0F, -0.45F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {"LeftArm", 9, {-0.2F, 0.3F, 0.0F}, {-0.3F, 0.0F, 0.0F}},
    {"LeftElbow", 5, {-0.3F, 0.0F, 0.0F}, {-0.3F, 0.0F, 0.0F}},
    {"RightArm", 9, {0.2F, 0.3F, 0.0F}, {0.3F, 0.0F, 0.0F}},
    {"RightElbow", 7, {0.3F, 0.0F, 0.0F}, {0.3F, 0.0F, 0.0F}},
    {"MiddleSpine", 0, {0.0F, 0.2F, 0.0F}, {0.0F, 0.35F, 0.0F}},
    {"Head", 9, {0.0F, 0.4F, 0.0F}, {0.0F, 0.25F, 0.0F}},
};

/// Builds the figure under `root` as nested bones, each a kinematic body with a capsule and, but for the pelvis, a
/// joint to its parent bone.
std::vector<Object*> BuildRagdoll(Object& root) {
    std::vector<Object*> objects(std::size(bones), nullptr);
    // Parents before their children.
    for (const std::size_t key : {0, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8}) {
        const Bone& bone = bones[key];
        Object& parent = bone.parent < 0 ? root : *objects[static_cast<std::size_t>(bone.parent)];
        Object& object = CreateObject(bone.name, &parent);
        object.GetTransform().SetLocalPosition(bone.pivot);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        const Vector3 size = glm::abs(bone.along);
        capsule.SetDirection(size.x > size.y ? Axis::X : Axis::Y);
        capsule.SetRadius(0.07F);
        capsule.SetHeight(std::max(size.x, size.y));
        capsule.SetCentre(bone.along * 0.5F);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        if (bone.parent >= 0) {
            auto& joint = object.AddComponent<CharacterJoint>();
            joint.SetConnectedBody(parent.GetComponent<Rigidbody>());
        }
        objects[key] = &object;
    }
    return objects;
}

TEST_F(Joints, ARagdollAtScaleTwoTakesOverFromTheAnimationAndHangsTogetherFromAKinematicBone) {
    Object& root = Make("Figure", {0.0F, 2.0F, 0.0F});
    root.GetTransform().SetLocalScale(Vector3(2.0F));
    const std::vector<Object*> objects = BuildRagdoll(root);

    // Animated: the kinematic bones follow the figure, which moves at 1 m/s along x.
    for (int i = 0; i < 10; ++i) {
        root.GetTransform().Translate({0.02F, 0.0F, 0.0F}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(physics.GetStatistics().joints, 10);
    EXPECT_NEAR(objects[6]->GetTransform().GetPosition().x, 0.2F - 1.0F, 1e-4F);
    // Physical but for the pelvis: the limbs keep the speed they had, then hang from it.
    for (std::size_t i = 1; i < objects.size(); ++i) {
        objects[i]->GetComponent<Rigidbody>()->SetKinematic(false);
    }
    EXPECT_NEAR(objects[6]->GetComponent<Rigidbody>()->GetVelocity().x, 1.0F, 0.05F);
    Steps(200);

    const Vector3 pelvis = objects[0]->GetTransform().GetPosition();
    EXPECT_NEAR(glm::distance(pelvis, Vector3(0.2F, 4.0F, 0.0F)), 0.0F, 1e-4F);
    for (std::size_t i = 1; i < objects.size(); ++i) {
        SCOPED_TRACE(bones[i].name);
        const Transform& bone = objects[i]->GetTransform();
        // Each joint keeps its pivot where it is in its parent bone, within 3 cm on a figure 3.4 m tall.
        EXPECT_LT(glm::distance(bone.GetLocalPosition(), bones[i].pivot) * 2.0F, 0.03F);
        EXPECT_FALSE(objects[i]->GetComponent<Joint>()->IsBroken());
        EXPECT_NEAR(bone.GetLossyScale().x, 2.0F, 1e-4F);
    }
    // The elbows fell from the height of the shoulders.
    EXPECT_LT(objects[6]->GetTransform().GetPosition().y, 4.85F);
    EXPECT_LT(objects[8]->GetTransform().GetPosition().y, 4.85F);
}

class Hinges : public PhysicsTest {
protected:
    /// A box hanging 1 m below a kinematic anchor by a hinge about z.
    HingeJoint& Hang(float breakForce, float mass) {
        Object& anchor = Make("Anchor", {0.0F, 5.0F, 0.0F});
        anchor.AddComponent<SphereCollider>().SetRadius(0.1F);
        anchor.AddComponent<Rigidbody>().SetKinematic(true);
        Object& box = Make("Box", {0.0F, 4.0F, 0.0F});
        box.AddComponent<BoxCollider>().SetSize(Vector3(0.5F));
        box.AddComponent<Rigidbody>().SetMass(mass);
        auto& hinge = box.AddComponent<HingeJoint>();
        hinge.SetConnectedBody(anchor.GetComponent<Rigidbody>());
        hinge.SetAnchor({0.0F, 1.0F, 0.0F});
        hinge.SetAxis(Vector3Forward());
        hinge.SetBreakForce(breakForce);
        return hinge;
    }
};

TEST_F(Hinges, AHingeHoldsBelowItsBreakForceAndReportsItsBreak) {
    HingeJoint& hinge = Hang(1000.0F, 1.0F);
    int heard = 0;
    hinge.Broken.Add(&hinge, [&heard](Joint&) { ++heard; });
    Rigidbody& box = *hinge.GetComponent<Rigidbody>();
    box.AddForce({2.0F, 0.0F, 0.0F}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_FALSE(hinge.IsBroken());
    EXPECT_NEAR(glm::distance(hinge.GetTransform().GetPosition(), Vector3(0.0F, 5.0F, 0.0F)), 1.0F, 0.01F);
    EXPECT_GT(std::abs(hinge.GetAngle()), 5.0F);

    // 200 kg pull with about 2000 N.
    box.SetMass(200.0F);
    Steps(5);
    EXPECT_TRUE(hinge.IsBroken());
    EXPECT_EQ(heard, 1);
    const float y = hinge.GetTransform().GetPosition().y;
    Steps(20);
    EXPECT_LT(hinge.GetTransform().GetPosition().y, y - 0.3F);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(physics.GetStatistics().joints, 0);
}

TEST_F(Hinges, AHingeWithoutABreakForceHoldsAnyWeightWithinItsLimits) {
    HingeJoint& hinge = Hang(0.0F, 200.0F);
    hinge.SetLimits(-10.0F, 10.0F);
    hinge.GetComponent<Rigidbody>()->AddForce({3.0F, 0.0F, 0.0F}, ForceMode::VelocityChange);
    float widest = 0.0F;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        widest = std::max(widest, std::abs(hinge.GetAngle()));
    }
    EXPECT_FALSE(hinge.IsBroken());
    EXPECT_GT(widest, 8.0F);
    EXPECT_LT(widest, 15.0F);
    EXPECT_NEAR(glm::distance(hinge.GetTransform().GetPosition(), Vector3(0.0F, 5.0F, 0.0F)), 1.0F, 0.01F);
}

}  // namespace
}  // namespace Engine::Testing
