/*
 * Pins down the conventions of the maths code: a left-handed space, angles in degrees, and Euler
 * turns about z, then x, then y. Results that suffer rounding go through ExpectNear and
 * ExpectSameRotation, while exact rules such as rounding and clamping are compared directly. Much
 * of the attention goes to degenerate input, such as zero vectors, opposite directions, zero
 * scales and NaN, where a plain formula would divide by zero or leave the range of its type.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

// Compares by the distance between the two points. A NaN in either one fails as well, because no
// comparison with NaN is true.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
    EXPECT_LE(glm::length(actual - expected), tolerance) << ToText(actual) << " != " << ToText(expected);
}

// Compares the angle between the rotations and not their components, since a quaternion and its
// negation describe the same rotation.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_LT(Angle(actual, expected), 0.01F) << ToText(actual) << " != " << ToText(expected);
}

TEST(Space, IsLeftHandedWithPositiveTurnsTakingForwardToRight) {
    ExpectNear(AngleAxis(90.0F, Vector3Up()) * Vector3Forward(), Vector3Right());
    ExpectNear(AngleAxis(90.0F, Vector3Right()) * Vector3Up(), Vector3Forward());
    ExpectNear(AngleAxis(90.0F, Vector3Forward()) * Vector3Right(), Vector3Up());
    ExpectNear(glm::cross(Vector3Up(), Vector3Forward()), Vector3Right());
    EXPECT_EQ(Format("{0}", Vector3(1.0F, 0.5F, -2.0F)), "(1.0, 0.5, -2.0)");
}

TEST(Euler, TurnsAboutZThenXThenY) {
    const Quaternion rotation = Euler({30.0F, 40.0F, 50.0F});
    // Products of quaternions act from right to left, so the z turn of 50 degrees comes first and
    // the y turn of 40 last, although Euler takes its angles in the order x, y, z.
    const Quaternion expected =
        AngleAxis(40.0F, Vector3Up()) * AngleAxis(30.0F, Vector3Right()) * AngleAxis(50.0F, Vector3Forward());
    ExpectSameRotation(rotation, expected);
    // The z turn comes first: right goes up before the tilt about x.
    ExpectNear(Euler({90.0F, 0.0F, 90.0F}) * Vector3Right(), Vector3Forward());
}

TEST(Euler, ReadsBackEachAngleInTheTurnAndRoundTrips) {
    // Angles come back wrapped into 0 to 360: -10 becomes 350, 370 becomes 10 and -90 becomes 270.
    ExpectNear(ToEuler(Euler({-10.0F, 370.0F, -90.0F})), {350.0F, 10.0F, 270.0F}, 1e-3F);
    ExpectNear(ToEuler(QuaternionIdentity()), {0.0F, 0.0F, 0.0F});
    Random random(7);
    for (int i = 0; i < 200; ++i) {
        const Quaternion rotation = random.Rotation();
        const Vector3 angles = ToEuler(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0F);
            EXPECT_LT(angles[axis], 360.0F);
        }
        // Different triples of angles can give the same rotation, so the round trip compares
        // rotations. The fixed seed keeps the 200 samples the same in each run.
        ExpectSameRotation(Euler(angles), rotation);
    }
    // Looking straight up or down leaves the turn about z to y; close to it, x must still come back exactly.
    ExpectNear(ToEuler(Euler({89.9F, 20.0F, 30.0F})), {89.9F, 20.0F, 30.0F}, 1e-2F);
    // At exactly 90 degrees the y and z turns share one axis and cannot be told apart, so only the
    // combined rotation is compared here.
    for (const float x : {90.0F, -90.0F}) {
        ExpectSameRotation(Euler(ToEuler(Euler({x, 20.0F, 30.0F}))), Euler({x, 20.0F, 30.0F}));
    }
}

TEST(LookRotation, TurnsForwardAndSurvivesZeroAndVerticalDirections) {
    ExpectNear(LookRotation({1.0F, 0.0F, 0.0F}) * Vector3Forward(), Vector3Right());
    ExpectNear(LookRotation({1.0F, 0.0F, 0.0F}) * Vector3Up(), Vector3Up());
    ExpectNear(LookRotation({0.0F, 0.0F, -3.0F}) * Vector3Forward(), Vector3Back());
    ExpectSameRotation(LookRotation(Vector3Zero()), QuaternionIdentity());
    // A vertical direction is parallel to up, so the cross product that normally gives the right
    // axis is zero. Normalising it without a special case would produce NaN.
    for (const Vector3& vertical : {Vector3Up(), Vector3Down()}) {
        const Quaternion rotation = LookRotation(vertical);
        EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w))));
        ExpectNear(rotation * Vector3Forward(), vertical);
    }
    // Opposite directions also have a zero cross product, so some perpendicular axis has to be
    // chosen for the half turn.
    ExpectNear(FromToRotation(Vector3Forward(), Vector3Back()) * Vector3Forward(), Vector3Back());
}

TEST(Rotations, TurnTowardsOneAnotherByAngle) {
    const Quaternion from = QuaternionIdentity();
    const Quaternion to = AngleAxis(90.0F, Vector3Up());
    EXPECT_NEAR(Angle(from, to), 90.0F, 1e-3F);
    // The constructor takes w first. Negating the four components leaves the rotation as it was,
    // so the angle must be 0 and not 360.
    EXPECT_NEAR(Angle(to, Quaternion(-to.w, -to.x, -to.y, -to.z)), 0.0F, 1e-3F);
    EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30.0F)), 30.0F, 1e-2F);
    // A step of 200 degrees is larger than the 90 that remain, so the turn stops at the target.
    // Slerp limits its factor of 2 in the same way.
    ExpectSameRotation(RotateTowards(from, to, 200.0F), to);
    ExpectSameRotation(Slerp(from, to, 0.5F), AngleAxis(45.0F, Vector3Up()));
    ExpectSameRotation(Slerp(from, to, 2.0F), to);
}

TEST(Normalize, GivesZeroAtAndBelowTheThreshold) {
    // A length of 1e-5 sits on the threshold and still gives zero, while 2e-5 is normalised.
    EXPECT_EQ(Normalize(Vector3(1e-5F, 0.0F, 0.0F)), Vector3(0.0F));
    EXPECT_EQ(Normalize(Vector2(0.0F)), Vector2(0.0F));
    ExpectNear(Normalize(Vector3(2e-5F, 0.0F, 0.0F)), Vector3Right());
    EXPECT_NEAR(glm::length(Normalize(Vector2(3.0F, 4.0F))), 1.0F, 1e-6F);
}

TEST(Rounding, GoesHalfToEven) {
    // 8388609 is 2^23 + 1, where floats have no fractions left. Rounding by adding 0.5 would fail
    // here, because 8388609.5 is itself rounded to 8388610. The sign of -0.0 is not checked, since
    // it compares equal to 0.0.
    const std::pair<float, float> cases[] = {{0.5F, 0.0F},   {1.5F, 2.0F},   {2.5F, 2.0F},
                                             {-0.5F, -0.0F}, {-1.5F, -2.0F}, {-2.5F, -2.0F},
                                             {2.4F, 2.0F},   {2.6F, 3.0F},   {8388609.0F, 8388609.0F}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
        EXPECT_EQ(RoundToInt(value), static_cast<int>(rounded)) << value;
    }
    // Converting a float that does not fit into an int is undefined in C++, so values that are too
    // large must be limited first and NaN turned into 0.
    EXPECT_EQ(RoundToInt(1e20F), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(std::nanf("")), 0);
}

TEST(Scalars, WrapClampAndMove) {
    EXPECT_FLOAT_EQ(Repeat(-1.0F, 3.0F), 2.0F);
    // A length of zero gives 0 instead of the NaN of a remainder by zero. InverseLerp likewise
    // gives 0 when its two ends are equal.
    EXPECT_FLOAT_EQ(Repeat(7.0F, 0.0F), 0.0F);
    // The value climbs to 2 and turns back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(PingPong(3.0F, 2.0F), 1.0F);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0F, 10.0F), 20.0F);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0F, 350.0F), -20.0F);
    EXPECT_FLOAT_EQ(Lerp(2.0F, 4.0F, 1.5F), 4.0F);
    EXPECT_FLOAT_EQ(InverseLerp(2.0F, 4.0F, 3.0F), 0.5F);
    EXPECT_FLOAT_EQ(InverseLerp(2.0F, 2.0F, 3.0F), 0.0F);
    EXPECT_FLOAT_EQ(MoveTowards(1.0F, -1.0F, 0.5F), 0.5F);
    EXPECT_FLOAT_EQ(MoveTowards(1.0F, 1.2F, 0.5F), 1.2F);
    EXPECT_TRUE(Approximately(1.0F, 1.0F + 1e-7F));
    EXPECT_FALSE(Approximately(1.0F, 1.001F));
}

TEST(Transforms, InvertAndSurviveAZeroScale) {
    const Vector3 position(1.0F, 2.0F, 3.0F);
    const Quaternion rotation = Euler({10.0F, 20.0F, 30.0F});
    const Vector3 scale(2.0F, 0.5F, 4.0F);
    const Vector4 point(0.3F, -0.7F, 1.1F, 1.0F);
    const Matrix4 forward = TransformMatrix(position, rotation, scale);
    // A point is scaled first, then rotated, then moved. Another order would give a different
    // matrix for this uneven scale.
    ExpectNear(Vector3(forward * point), position + rotation * (scale * Vector3(point)));
    ExpectNear(Vector3(InverseTransformMatrix(position, rotation, scale) * (forward * point)), Vector3(point));

    // The y scale of zero has no inverse. SafeInverse gives 0 for such an axis, which keeps
    // infinity, and the NaN that follows from it, out of the matrix.
    const Matrix4 flat = InverseTransformMatrix(position, rotation, {1.0F, 0.0F, 1.0F});
    for (int column = 0; column < 4; ++column) {
        EXPECT_FALSE(glm::any(glm::isnan(flat[column])));
    }
    EXPECT_EQ(SafeInverse({0.0F, -2.0F, 4.0F}), Vector3(0.0F, -0.5F, 0.25F));
}

TEST(Color, ReadsAndWritesHexadecimal) {
    EXPECT_EQ(Color::FromHex("#FF8800"), Color(1.0F, 136.0F / 255.0F, 0.0F, 1.0F));
    EXPECT_EQ(Color::FromHex("#ff880080")->a, 128.0F / 255.0F);
    for (const std::string_view bad : {"FF8800", "#FF880", "#GG8800", "#FF88000"}) {
        EXPECT_EQ(Color::FromHex(bad), std::nullopt) << bad;
    }
    // Components are limited to 0 to 1 before they are written: 2 becomes FF and -1 becomes 00.
    // Half of 255 is 127.5, which rounds to 128, or 80.
    EXPECT_EQ(Color(1.0F, 0.5F, 2.0F, -1.0F).ToHex(), "#FF80FF00");
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5F), Color(0.5F, 0.5F, 0.5F, 1.0F));
}

TEST(Bounds, GrowContainAndIntersectIncludingTheirFaces) {
    // The second vector is half the size, so the box spans -1 to 1 and grows to x = 3. The box
    // around x = 4 starts at 3 and touches it, while the one around 4.5 starts at 3.5 and does
    // not.
    Bounds bounds{Vector3(0.0F), Vector3(1.0F)};
    bounds.Encapsulate(Vector3(3.0F, 0.0F, 0.0F));
    EXPECT_EQ(bounds.GetMin(), Vector3(-1.0F));
    EXPECT_EQ(bounds.GetMax(), Vector3(3.0F, 1.0F, 1.0F));
    EXPECT_TRUE(bounds.Contains({3.0F, 1.0F, -1.0F}));
    EXPECT_FALSE(bounds.Contains({3.1F, 0.0F, 0.0F}));
    EXPECT_TRUE(bounds.Intersects({Vector3(4.0F, 0.0F, 0.0F), Vector3(1.0F)}));
    EXPECT_FALSE(bounds.Intersects({Vector3(4.5F, 0.0F, 0.0F), Vector3(1.0F)}));

    const Rect rect{1.0F, 1.0F, 2.0F, 2.0F};
    EXPECT_TRUE(rect.Contains({1.0F, 1.0F}));
    EXPECT_FALSE(rect.Contains({3.0F, 2.0F}));
}

}  // namespace
}  // namespace Engine
