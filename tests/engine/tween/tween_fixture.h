/*
 * Gives tween tests a world with a running tween system, and a vector comparison that reports the
 * failing axis.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace Engine::Testing {

/// An application with tweens, at 60 frames a second.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { tweens.Attach(app.loop); }

    static Transform& NewTransform(std::string name = "Moved") { return CreateObject(std::move(name)).GetTransform(); }

    // Declared before tweens, whose initializer needs its clock; members are destroyed in reverse
    // order, so the tweens go first.
    TestWorld app;
    Tweens tweens{app.GetClock()};
};

// Each axis is compared on its own, so the tolerance does not bound the distance between the two
// points.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << ToText(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << ToText(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << ToText(actual);
}

}  // namespace Engine::Testing
