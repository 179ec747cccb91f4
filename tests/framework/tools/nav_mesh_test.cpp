/*
 * Tests random and nearest points on a navigation surface, first on single triangles and then on a
 * small floor. The surface is static state behind NavMeshExtensions: CalculateMesh replaces it and
 * the queries read it. The fixture therefore installs its floor before a test and an empty mesh
 * after it. Random points are checked by the region they fall in, with fixed seeds to keep the
 * runs repeatable.
 */
#include "framework/tools/nav_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/render/mesh.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// The weights of p against triangle ABC seen from above.
Engine::Vector3 Barycentric(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
    // Twice the signed area of the triangle in the xz plane, 16 for the one tested below. It is
    // zero for a vertical triangle, so this helper must not be used on one.
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    const float l1 = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
    const float l2 = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
    return {l1, l2, 1.0F - l1 - l2};
}

TEST(NavMesh, APointOnATriangleIsSpreadEvenlyInsideItAndATriangleSeenEdgeOnFromAboveIsNotFolded) {
    Engine::Random random(11);
    const Engine::Vector3 a(0.0F, 0.0F, 0.0F);
    const Engine::Vector3 b(4.0F, 1.0F, 0.0F);
    const Engine::Vector3 c(4.0F, 2.0F, 4.0F);
    Engine::Vector3 sum(0.0F);
    constexpr int count = 4000;
    for (int i = 0; i < count; ++i) {
        const Engine::Vector3 p = NavMeshExtensions::RandomPointOnTriangle(a, b, c, random);
        const Engine::Vector3 weights = Barycentric(p, a, b, c);
        ASSERT_GE(std::min({weights.x, weights.y, weights.z}), -1e-5F) << "outside at " << p.x << " " << p.z;
        // The weights come from x and z alone, so rebuilding the height from them shows
        // independently that the point lies in the slanted plane.
        EXPECT_NEAR(p.y, weights.x * a.y + weights.y * b.y + weights.z * c.y, 1e-4F) << "on the triangle's plane";
        sum += p;
    }
    const Engine::Vector3 mean = sum / static_cast<float>(count);
    // Evenly spread points average to the centroid, here (8/3, 1, 4/3). Points crowding towards a
    // corner would pull the mean away.
    EXPECT_LT(glm::distance(mean, (a + b + c) / 3.0F), 0.05F);

    bool beyond = false;
    for (int i = 0; i < 50; ++i) {
        const Engine::Vector3 p =
            NavMeshExtensions::RandomPointOnTriangle(a, {0.0F, 1.0F, 0.0F}, {0.0F, 1.0F, 1.0F}, random);
        // Inside this triangle z is at most y, as it is at all three corners. A z above y
        // therefore lies in the other half of the unit square.
        beyond = beyond || p.z > p.y;
    }
    EXPECT_TRUE(beyond) << "the whole square on the wall, unfolded";
}

class NavMeshSurfaceTest : public testing::Test {
protected:
    /// A square floor of 10 metres from the origin along +x and +z, of two triangles.
    NavMeshSurfaceTest() {
        NavMeshExtensions::CalculateMesh(
            {.vertices = {{0.0F, 0.0F, 0.0F}, {10.0F, 0.0F, 0.0F}, {10.0F, 0.0F, 10.0F}, {0.0F, 0.0F, 10.0F}},
             .indices = {0, 2, 1, 0, 3, 2},
             .areas = {0, 0}});
    }
    // Without this the floor would remain installed for whatever runs next.
    ~NavMeshSurfaceTest() override { NavMeshExtensions::CalculateMesh({}); }

    Engine::Random random{5};
};

TEST_F(NavMeshSurfaceTest, RandomPointsLieOnTheSurfaceWithinTheirRadiusOrNearTheirCentreWhenTheSurfaceIsFar) {
    ASSERT_NE(NavMeshExtensions::GetMesh(), nullptr);
    EXPECT_EQ(NavMeshExtensions::GetMesh()->GetTriangleCount(), 2U);
    EXPECT_EQ(NavMeshExtensions::GetNav().areas.size(), 2U);
    for (int i = 0; i < 100; ++i) {
        const Engine::Vector3 p = NavMeshExtensions::GetRandomPointOnNavMesh(random);
        ASSERT_TRUE(p.x >= -1e-4F && p.x <= 10.0F + 1e-4F && p.z >= -1e-4F && p.z <= 10.0F + 1e-4F && p.y == 0.0F);
        // The radius reaches past the floor's edge, down to x = -1. Moving such a point to the
        // nearest spot of the floor cannot take it farther from a centre that is itself on the
        // floor, so the limit of 3 still holds.
        const Engine::Vector3 near = NavMeshExtensions::RandomPointOnMap({2.0F, 0.0F, 2.0F}, 3.0F, random);
        ASSERT_LE(glm::distance(near, Engine::Vector3(2.0F, 0.0F, 2.0F)), 3.0F + 1e-4F);
        // The nearest corner, (10, 0, 10), is about 57 metres away, so the point is not pulled to
        // the surface. An unchanged height also shows that the random offset is horizontal.
        const Engine::Vector3 far = NavMeshExtensions::RandomPointOnMap({50.0F, 7.0F, 50.0F}, 1.0F, random);
        ASSERT_EQ(far.y, 7.0F) << "beyond 5 metres of the surface it stays at its height";
        ASSERT_LE(glm::distance(far, Engine::Vector3(50.0F, 7.0F, 50.0F)), 1.0F);
    }
}

TEST_F(NavMeshSurfaceTest, ThePointOnTheMapIsTheNearestOfTheSurfaceWithinReachOrThePointItself) {
    // The first two rows differ just in reach: the floor is 3 metres below, so 5 finds it and 2
    // returns the point itself. In the last row the nearest spot is the corner at the origin,
    // sqrt(34) or about 5.83 metres away, just within 6.
    const struct {
        Engine::Vector3 point;
        float reach;
        Engine::Vector3 expected;
    } cases[] = {{{5.0F, 3.0F, 5.0F}, 5.0F, {5.0F, 0.0F, 5.0F}},
                 {{5.0F, 3.0F, 5.0F}, 2.0F, {5.0F, 3.0F, 5.0F}},
                 {{12.0F, 0.0F, 4.0F}, 5.0F, {10.0F, 0.0F, 4.0F}},
                 {{-3.0F, 4.0F, -3.0F}, 6.0F, {0.0F, 0.0F, 0.0F}}};
    for (const auto& row : cases) {
        const Engine::Vector3 on = NavMeshExtensions::PointOnMap(row.point, row.reach);
        EXPECT_LT(glm::distance(on, row.expected), 1e-4F) << row.point.x << " " << row.point.y << " " << row.point.z;
    }
    // Index 1 has no vertex, as there is a single one, so the mesh is refused with an error.
    EXPECT_THROW(NavMeshExtensions::CalculateMesh({.vertices = {{0.0F, 0.0F, 0.0F}}, .indices = {0, 0, 1}}),
                 Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
