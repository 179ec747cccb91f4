/*
 * Checks rotation, jump and punch tweens on transforms by sampling them partway and after their
 * end. Linear easing is set wherever an exact value midway is compared, so progress equals the
 * share of time passed.
 */
#include "engine/tween/tween.h"
#include "tween_fixture.h"

namespace Engine {
namespace {

using TransformTweens = Testing::TweenTest;

TEST_F(TransformTweens, RotationsGoTheShortestWayOrTurnByWholeAngles) {
    Transform& shortest = NewTransform("shortest");
    Transform& turned = NewTransform("turned");
    Transform& spinning = NewTransform("spinning");
    Tween::Rotate(shortest, Vector3(0.0F, 270.0F, 0.0F), 0.5F).SetEase(Ease::Linear);
    // A start and an end orientation alone can't express this turn, because 360 degrees is the
    // same orientation as none. Being at 180 halfway shows that the angle itself is tweened.
    Tween::RotateBy(turned, Vector3(0.0F, 360.0F, 0.0F), 0.5F, Space::World).SetEase(Ease::Linear);
    Tween::RotateBy(spinning, Vector3(0.0F, 90.0F, 0.0F), 0.5F, Space::Self)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    app.RunFor(0.25);
    EXPECT_NEAR(shortest.GetEulerAngles().y, 315.0F, 0.01F) << "to 270 the short way is back through 315";
    EXPECT_NEAR(turned.GetEulerAngles().y, 180.0F, 0.01F);
    app.RunFor(1.0);
    EXPECT_NEAR(shortest.GetEulerAngles().y, 270.0F, 0.01F);
    EXPECT_LT(Angle(turned.GetRotation(), QuaternionIdentity()), 0.01F) << "a whole turn ends where it began";
    // After 1.25 s, two and a half runs of 90 degrees have passed, which makes 225.
    EXPECT_NEAR(spinning.GetEulerAngles().y, 225.0F, 0.01F) << "each run goes on from where the last one ended";
}

TEST_F(TransformTweens, AJumpHopsAboveTheStraightLineAndLandsOnTheEnd) {
    Transform& jumper = NewTransform();
    // Two hops share 0.4 s. At 0.1 s the first is at its top, with x a quarter of the way; at 0.2
    // s it has landed halfway.
    Tween::Jump(jumper, {2.0F, 0.0F, 0.0F}, 1.0F, 2, 0.4F).SetEase(Ease::Linear);
    app.RunFor(0.1);
    Testing::ExpectNear(jumper.GetPosition(), {0.5F, 1.0F, 0.0F});
    app.RunFor(0.1);
    Testing::ExpectNear(jumper.GetPosition(), {1.0F, 0.0F, 0.0F});
    app.RunFor(0.3);
    EXPECT_EQ(jumper.GetPosition(), Vector3(2.0F, 0.0F, 0.0F));
}

TEST_F(TransformTweens, PunchesSwingOutAndComeBackToTheStart) {
    Transform& scaled = NewTransform("scaled");
    Transform& stiff = NewTransform("stiff");
    Transform& springy = NewTransform("springy");
    Transform& tilted = NewTransform("tilted");
    Tween::PunchScale(scaled, 0.5F, 0.4F, 1).SetEase(Ease::Linear);
    Tween::PunchPosition(stiff, {1.0F, 0.0F, 0.0F}, 0.4F, 4, 0.0F);
    Tween::PunchPosition(springy, {1.0F, 0.0F, 0.0F}, 0.4F, 4, 1.0F);
    Tween::PunchRotation(tilted, {0.0F, 0.0F, 30.0F}, 0.4F);
    float stiffLowest = 0.0F;
    float springyLowest = 0.0F;
    // Thirty frames are 0.5 s, enough to outlast the 0.4 s punches while catching the lowest point
    // of each swing.
    for (int frame = 0; frame < 30; ++frame) {
        app.Frames();
        // Index 11 is the twelfth frame, at 0.2 s, where the single swing peaks at 1 + 0.5.
        if (frame == 11) {
            Testing::ExpectNear(scaled.GetLocalScale(), Vector3(1.5F));
        }
        stiffLowest = std::min(stiffLowest, stiff.GetLocalPosition().x);
        springyLowest = std::min(springyLowest, springy.GetLocalPosition().x);
    }
    EXPECT_EQ(stiffLowest, 0.0F) << "without elasticity no swing passes the start";
    EXPECT_LT(springyLowest, -0.3F);
    // The return to the start is compared exactly, so a punch must leave no residue behind.
    EXPECT_EQ(scaled.GetLocalScale(), Vector3(1.0F));
    EXPECT_EQ(springy.GetLocalPosition(), Vector3(0.0F));
    EXPECT_LT(Angle(tilted.GetLocalRotation(), QuaternionIdentity()), 1e-3F);
}

}  // namespace
}  // namespace Engine
