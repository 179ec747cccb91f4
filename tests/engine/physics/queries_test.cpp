#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, ARayFindsTheNearestCollider) {
    Add<SphereCollider>("Near", {0.0F, 0.0F, 5.0F});
    Add<SphereCollider>("Far", {0.0F, 0.0F, 10.0F});
    const std::optional<RaycastHit> hit = physics.Raycast({0.0F, 0.0F, 0.0F}, Vector3Forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().GetName(), "Near");
    EXPECT_NEAR(hit->distance, 4.5F, 1e-3F);
}

}  // namespace
}  // namespace Engine::Testing
