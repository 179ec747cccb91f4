#include "engine/physics/hull_corners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using Detail::ComputeHullCorners;
using Detail::mostHullCorners;

/// A unit cube as a drawn mesh holds it: four points for each face, so that each corner comes three times, and the
/// centre.
std::vector<Vector3> DrawnCube() {
    std::vector<Vector3> points;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-0.5F, 0.5F}) {
            for (const float u : {-0.5F, 0.5F}) {
                for (const float v : {-0.5F, 0.5F}) {
                    Vector3 point;
                    point[axis] = side;
                    point[(axis + 1) % 3] = u;
                    point[(axis + 2) % 3] = v;
                    points.push_back(point);
                }
            }
        }
    }
    points.emplace_back(0.0F);
    return points;
}

/// The points of a ball of radius 0.3 in rings of latitude, 362 of them.
std::vector<Vector3> Ball() {
    std::vector<Vector3> points{{0.0F, 0.3F, 0.0F}, {0.0F, -0.3F, 0.0F}};
    for (int ring = 1; ring < 19; ++ring) {
        const float latitude = std::numbers::pi_v<float> * static_cast<float>(ring) / 19.0F;
        for (int step = 0; step < 20; ++step) {
            const float longitude = 2.0F * std::numbers::pi_v<float> * static_cast<float>(step) / 20.0F;
            points.emplace_back(0.3F * std::sin(latitude) * std::cos(longitude), 0.3F * std::cos(latitude),
                                0.3F * std::sin(latitude) * std::sin(longitude));
        }
    }
    return points;
}

float Support(const std::vector<Vector3>& points, Vector3 direction) {
    float best = -1e9F;
    for (const Vector3& point : points) {
        best = std::max(best, glm::dot(point, direction));
    }
    return best;
}

/// The collision tests walk every corner of a hull for each support, so a hull keeps its corners alone, and at most
/// a couple of dozen of them, which reach as far as the points do along the directions of a cube.
TEST(HullCorners, KeepTheCornersAloneAndAtMostTwentySix) {
    const std::vector<Vector3> cube = ComputeHullCorners(DrawnCube());
    ASSERT_EQ(cube.size(), 8U) << "repeats and the centre are left out";
    for (const Vector3& corner : cube) {
        EXPECT_EQ(glm::abs(corner), Vector3(0.5F));
    }

    const std::vector<Vector3> points = Ball();
    const std::vector<Vector3> ball = ComputeHullCorners(points);
    EXPECT_GE(ball.size(), 14U);
    EXPECT_LE(ball.size(), mostHullCorners);
    for (const Vector3& corner : ball) {
        EXPECT_NEAR(glm::length(corner), 0.3F, 1e-4F) << "a corner is one of the points";
    }
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                const Vector3 direction(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                EXPECT_NEAR(Support(ball, direction), Support(points, direction), 1e-4F) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(HullCorners, PointsAlongALineAreKeptAsTheyAre) {
    const std::vector<Vector3> line{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, {2.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
    for (const std::vector<Vector3>& points :
         {line, std::vector<Vector3>{{1.0F, 2.0F, 3.0F}}, std::vector<Vector3>{}}) {
        EXPECT_EQ(ComputeHullCorners(points), points);
    }
}

}  // namespace
}  // namespace Engine::Testing
