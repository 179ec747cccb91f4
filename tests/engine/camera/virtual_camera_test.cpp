/*
 * Checks how a brain moves one real camera according to the virtual cameras in the scene. A test
 * places shots, runs frames so that the brain picks the live one, and reads the result from the
 * real camera's transform and field of view. Blending, damped following of a target group, and
 * noise are covered in turn. Changes to a shot or a target show up only after a frame has run, so
 * each check comes after one.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3F) {
    // The tolerance applies to the distance between the two points, not to single axes. A failure
    // is reported at this line and not at the caller's, so both vectors are printed to tell the
    // calls apart.
    EXPECT_NEAR(glm::distance(actual, expected), 0.0F, tolerance) << ToText(actual) << " vs " << ToText(expected);
}

class VirtualCameras : public testing::Test {
protected:
    VirtualCameras() {
        // Hooks the brains into the frame loop; the tests rely on it to have the camera moved by
        // running frames.
        CameraBrain::Attach(app.loop, app.GetClock());
        Object& real = CreateObject("Main Camera");
        camera = &real.AddComponent<Camera>();
        brain = &real.AddComponent<CameraBrain>();
        // One second with a linear ease makes the progress of a blend equal to the time passed,
        // which the half-way check needs.
        brain->blendTime = 1.0F;
        brain->blendEase = Ease::Linear;
    }

    // Makes a virtual camera on an object of its own. It becomes live in a later frame, if its
    // priority is the highest among the enabled ones.
    VirtualCamera& Shot(std::string name, Vector3 position, int priority, float fov = 60.0F) {
        Object& object = CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        auto& shot = object.AddComponent<VirtualCamera>();
        shot.priority = priority;
        shot.fieldOfView = fov;
        return shot;
    }

    TestWorld app;
    // These two point at components in the world above and do not own them.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameras, TheHighestPriorityGoesLiveByItselfAndChangesBlend) {
    VirtualCamera& wide = Shot("Wide", {0.0F, 10.0F, 0.0F}, 10, 40.0F);
    VirtualCamera& close = Shot("Close", {0.0F, 0.0F, 0.0F}, 5, 80.0F);
    int changes = 0;
    brain->LiveChanged.Add(brain, [&changes](VirtualCamera&) { ++changes; });

    app.Frames(1);
    EXPECT_EQ(brain->GetLive(), &wide);
    EXPECT_TRUE(wide.IsLive());
    EXPECT_FALSE(brain->IsBlending()) << "the first camera cuts in";
    ExpectNear(camera->GetTransform().GetPosition(), {0.0F, 10.0F, 0.0F});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0F);

    close.priority = 20;
    // Half of the way from height 10 to 0 is 5, and from 40 to 80 degrees is 60. One frame of the
    // blend moves about 0.17 units and 0.67 degrees, so the tolerances forgive being one frame
    // off.
    app.Frames(30);
    EXPECT_EQ(brain->GetLive(), &close);
    EXPECT_FALSE(wide.IsLive());
    EXPECT_TRUE(brain->IsBlending());
    // Half a second into a linear blend of one second: halfway.
    EXPECT_NEAR(camera->GetTransform().GetPosition().y, 5.0F, 0.2F);
    EXPECT_NEAR(camera->fieldOfView, 60.0F, 1.0F);
    // 61 frames in all, just past the one second of the blend.
    app.Frames(31);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camera->GetTransform().GetPosition(), {0.0F, 0.0F, 0.0F});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0F);

    // Wide has the lower priority, so it can return only because disabled cameras no longer
    // compete.
    close.SetEnabled(false);
    app.Frames(1);
    EXPECT_EQ(brain->GetLive(), &wide) << "the next one takes over when the live one goes";
    // Wide, Close and Wide again: the first cut counts as a change as well.
    EXPECT_EQ(changes, 3);
}

TEST_F(VirtualCameras, FollowAndLookAtTrackATargetGroupWithDamping) {
    Object& left = CreateObject("Left");
    left.GetTransform().SetPosition({-2.0F, 0.0F, 10.0F});
    Object& right = CreateObject("Right");
    right.GetTransform().SetPosition({2.0F, 0.0F, 10.0F});
    auto& group = CreateObject("Pair").AddComponent<TargetGroup>();
    group.members = {{left.GetTransform(), 1.0F, 0.5F}, {right.GetTransform(), 3.0F, 0.5F}};
    // Weights 1 and 3 pull the centre to the right: (-2 * 1 + 2 * 3) / 4 = 1.
    ExpectNear(group.GetCentre(), {1.0F, 0.0F, 10.0F});
    // Bounds use the radii and not the weights: x runs from -2.5 to 2.5, and the other axes from
    // 0.5 below to 0.5 above.
    EXPECT_EQ(group.GetBounds().GetSize(), Vector3(5.0F, 1.0F, 1.0F));

    VirtualCamera& shot = Shot("Follow", {0.0F, 0.0F, 0.0F}, 10);
    shot.follow = group.GetTransform();
    shot.lookAt = group.GetTransform();
    shot.followOffset = {0.0F, 2.0F, -5.0F};
    shot.followDamping = 0.5F;
    // The first frame snaps to its place in spite of the damping: centre (1, 0, 10) plus offset
    // (0, 2, -5) is (1, 2, 5).
    app.Frames(1);
    ExpectNear(camera->GetTransform().GetPosition(), {1.0F, 2.0F, 5.0F});
    ExpectNear(camera->GetTransform().GetForward(), Normalize(Vector3(0.0F, -2.0F, 5.0F)));

    // The centre moves to (-2 * 1 + 6 * 3) / 4 = 4, so the camera has to travel from x = 1 to x =
    // 4.
    right.GetTransform().SetPosition({6.0F, 0.0F, 10.0F});
    app.Frames(3);
    const float x = camera->GetTransform().GetPosition().x;
    EXPECT_GT(x, 1.0F);
    EXPECT_LT(x, 4.0F) << "damped, not snapped";
    app.Frames(60);
    EXPECT_NEAR(camera->GetTransform().GetPosition().x, 4.0F, 0.01F);

    // An offset lifts the aim off the targets' feet, and leaves the following alone.
    shot.lookAtOffset = {0.0F, 2.0F, 0.0F};
    // Without damping the turn is complete in one frame. The aim is now at height 2, level with
    // the camera, so it looks straight ahead.
    shot.lookAtDamping = 0.0F;
    app.Frames(1);
    ExpectNear(camera->GetTransform().GetForward(), Vector3(0.0F, 0.0F, 1.0F));
    EXPECT_NEAR(camera->GetTransform().GetPosition().y, 2.0F, 0.01F);
}

TEST_F(VirtualCameras, NoiseWobblesTheLiveViewWithinItsLimitsAndLeavesTheShotWhereItIs) {
    VirtualCamera& shot = Shot("Handheld", {0.0F, 2.0F, 0.0F}, 10);
    shot.noise = {.amplitude = 0.25F, .angle = 2.0F, .frequency = 1.0F};
    float farthest = 0.0F;
    float widest = 0.0F;
    std::vector<Vector3> seen;
    // 120 frames are two seconds, time enough for the noise to show movement and for its limits to
    // be tested.
    for (int frame = 0; frame < 120; ++frame) {
        app.Frames(1);
        const Transform& view = camera->GetTransform();
        farthest = std::max(farthest, glm::distance(view.GetPosition(), Vector3(0.0F, 2.0F, 0.0F)));
        widest = std::max(widest, Angle(view.GetRotation(), QuaternionIdentity()));
        seen.push_back(view.GetPosition());
    }
    EXPECT_GT(farthest, 0.02F) << "the view never moved";
    // The amplitude limits each axis by itself, so the farthest point is a corner of the cube:
    // 0.25 * sqrt(3), about 0.43.
    EXPECT_LE(farthest, 0.25F * std::sqrt(3.0F) + 1e-4F);
    EXPECT_GT(widest, 0.1F) << "the view never turned";
    EXPECT_LE(widest, 2.0F * 1.5F + 1e-3F);
    EXPECT_NE(seen[30], seen[90]) << "it wobbles rather than settling on one offset";
    // The noise is laid over the real camera only. Were it written to the shot, the offsets would
    // add up from frame to frame.
    ExpectNear(shot.GetTransform().GetPosition(), {0.0F, 2.0F, 0.0F}, 1e-6F);

    shot.noise = {};
    // A single frame brings the view back exactly, so nothing of the wobble is carried over.
    app.Frames(1);
    ExpectNear(camera->GetTransform().GetPosition(), {0.0F, 2.0F, 0.0F}, 1e-6F);
    EXPECT_NEAR(Angle(camera->GetTransform().GetRotation(), QuaternionIdentity()), 0.0F, 1e-3F);
}

}  // namespace
}  // namespace Engine::Testing
