/*
 * Thins out a cloud of points to the ones that span its convex hull. Bullet's hull computer finds
 * the corners; if there are more than the limit, the furthest corner along each direction of a
 * cube's faces, edges and corners is picked. The picks are then traced back to indices into the
 * input, sorted and made unique, so the result is a subset of the given points in their given
 * order. Empty input gives an empty result.
 */
#include "engine/physics/hull_corners.h"

#include <algorithm>
#include <numeric>

#include <LinearMath/btConvexHullComputer.h>

namespace Engine::Detail {

std::vector<Vector3> ComputeHullCorners(std::span<const Vector3> points) {
    if (points.empty()) {
        return {};
    }
    btConvexHullComputer computer;
    // Without shrinking the hull, the computer gives back 0, or a negative figure when it fails.
    if (computer.compute(&points.front().x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0.0F,
                         0.0F) < 0.0F ||
        computer.vertices.size() < 4) {
        return {points.begin(), points.end()};
    }
    const auto count = static_cast<std::size_t>(computer.vertices.size());
    std::vector<std::size_t> chosen;
    if (count > mostHullCorners) {
        // Three steps on three axes give 27 directions; without the zero one 26 remain, which is
        // `mostHullCorners`.
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                for (int z = -1; z <= 1; ++z) {
                    if (x == 0 && y == 0 && z == 0) {
                        continue;
                    }
                    const btVector3 direction(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                    std::size_t best = 0;
                    for (std::size_t index = 1; index < count; ++index) {
                        if (computer.vertices[static_cast<int>(index)].dot(direction) >
                            computer.vertices[static_cast<int>(best)].dot(direction)) {
                            best = index;
                        }
                    }
                    if (std::ranges::find(chosen, best) == chosen.end()) {
                        chosen.push_back(best);
                    }
                }
            }
        }
    }
    // Two cases end here: a hull small enough to keep whole, for which nothing was chosen, and
    // picks that fell together on fewer than four corners, too few for a solid.
    if (chosen.size() < 4) {
        chosen.resize(count);
        std::iota(chosen.begin(), chosen.end(), std::size_t{0});
    }
    // Each corner as the first of the points that lie there, in the points' order, so that ties among supports go
    // as they would among the points themselves.
    std::vector<std::size_t> firsts;
    firsts.reserve(chosen.size());
    for (const std::size_t index : chosen) {
        const btVector3& corner = computer.vertices[static_cast<int>(index)];
        const Vector3 at(corner.x(), corner.y(), corner.z());
        // The computer's corners can differ from the input by rounding, so the nearest point is
        // sought instead of an equal one.
        const auto nearest = std::ranges::min_element(
            points, {}, [at](const Vector3& point) { return glm::dot(point - at, point - at); });
        firsts.push_back(static_cast<std::size_t>(nearest - points.begin()));
    }
    std::ranges::sort(firsts);
    const auto [repeats, end] = std::ranges::unique(firsts);
    firsts.erase(repeats, end);
    std::vector<Vector3> corners;
    corners.reserve(firsts.size());
    for (const std::size_t index : firsts) {
        corners.push_back(points[index]);
    }
    return corners;
}

}  // namespace Engine::Detail
