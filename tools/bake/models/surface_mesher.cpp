/*
 * Samples the field once at each point of a regular grid, then builds the mesh in two passes over
 * that grid. The first pass gives each cell with mixed signs one vertex and notes its index in
 * `cellVertex`. The second looks those indices up to lay a quad around each crossed grid edge, so
 * it has to run after the first is complete. Both passes treat a value below zero as inside and
 * zero itself as outside, and they must agree on this or a quad could ask for a vertex that was
 * never made.
 */
#include "bake/models/surface_mesher.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestrova::Bake {
namespace {

using Engine::Vector3;

// Field values at the grid's points, stored with x varying fastest, then y, then z. `count` holds
// points, not cells; there is one cell fewer along each axis.
struct Grid {
    std::array<int, 3> count{};
    Vector3 origin{0.0F};
    float cell = 1.0F;
    std::vector<float> values;

    std::size_t Index(int x, int y, int z) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(count[0]) *
                   (static_cast<std::size_t>(y) + static_cast<std::size_t>(count[1]) * static_cast<std::size_t>(z));
    }
    float At(int x, int y, int z) const { return values[Index(x, y, z)]; }
    Vector3 Point(int x, int y, int z) const {
        return origin + Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * cell;
    }
};

/// Pulls a point onto the surface along the field's gradient, staying near its cell.
Vector3 Project(const DistanceFunction& distance, Vector3 point, Vector3 low, Vector3 high, float cell) {
    // The sampling offset scales with the cell, so that the slope is measured at the same relative
    // detail on any grid.
    const float step = cell * 0.05F;
    for (int iteration = 0; iteration < 3; ++iteration) {
        const float d = distance(point);
        const Vector3 gradient(distance(point + Vector3(step, 0, 0)) - distance(point - Vector3(step, 0, 0)),
                               distance(point + Vector3(0, step, 0)) - distance(point - Vector3(0, step, 0)),
                               distance(point + Vector3(0, 0, step)) - distance(point - Vector3(0, 0, step)));
        // `gradient` still holds raw differences across two steps, so the division by 4 * step *
        // step turns its squared length into that of the true slope.
        const float length2 = glm::dot(gradient, gradient) / (4.0F * step * step);
        // Where the field is almost flat there is no direction to follow, and dividing by this
        // length would throw the point far away.
        if (length2 < 1e-8F) {
            break;
        }
        // A Newton step: dividing by the squared slope also suits fields that are not true
        // distances. With d = 0.2 and a slope of 2, `length2` is 4 and the point moves 2 * 0.2 / 4
        // = 0.1, just where a linear field reaches zero.
        point -= (gradient / (2.0F * step)) * (d / length2);
        point = glm::clamp(point, low, high);
    }
    return point;
}

}  // namespace

SurfaceMesh MeshSurface(const DistanceFunction& distance, const Engine::Bounds& bounds, float cell) {
    Grid grid;
    grid.cell = cell;
    grid.origin = bounds.GetMin();
    for (int axis = 0; axis < 3; ++axis) {
        // Rounds up so that the grid covers the whole of the bounds: a size of 2.5 with cells of 1
        // gives 3 cells and so 4 points. The minimum of 2 leaves at least one cell on a flat axis.
        grid.count[axis] = std::max(2, static_cast<int>(std::ceil(bounds.GetSize()[axis] / cell)) + 1);
    }
    grid.values.resize(static_cast<std::size_t>(grid.count[0]) * grid.count[1] * grid.count[2]);
    for (int z = 0; z < grid.count[2]; ++z) {
        for (int y = 0; y < grid.count[1]; ++y) {
            for (int x = 0; x < grid.count[0]; ++x) {
                grid.values[grid.Index(x, y, z)] = distance(grid.Point(x, y, z));
            }
        }
    }

    // One vertex in every cell that the surface crosses, at the mean of its edges' crossings.
    static constexpr std::array<std::array<int, 3>, 8> corners{
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};
    // Pairs of indices into `corners`, four edges along each of x, y and z. Bit 0 of a corner's
    // index is its x, bit 1 its y and bit 2 its z.
    static constexpr std::array<std::array<int, 2>, 12> edges{
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    const std::array<int, 3> cells{grid.count[0] - 1, grid.count[1] - 1, grid.count[2] - 1};
    const auto cellIndex = [&](int x, int y, int z) {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(cells[0]) *
                   (static_cast<std::size_t>(y) + static_cast<std::size_t>(cells[1]) * static_cast<std::size_t>(z));
    };
    // -1 marks a cell without a vertex.
    std::vector<std::int32_t> cellVertex(static_cast<std::size_t>(cells[0]) * cells[1] * cells[2], -1);
    SurfaceMesh mesh;
    for (int z = 0; z < cells[2]; ++z) {
        for (int y = 0; y < cells[1]; ++y) {
            for (int x = 0; x < cells[0]; ++x) {
                std::array<float, 8> value{};
                int inside = 0;
                for (std::size_t c = 0; c < 8; ++c) {
                    value[c] = grid.At(x + corners[c][0], y + corners[c][1], z + corners[c][2]);
                    inside += value[c] < 0.0F ? 1 : 0;
                }
                // Past this test the signs are mixed. The edges connect all eight corners, so at
                // least one of them is crossed and `crossings` cannot be zero in the division
                // below.
                if (inside == 0 || inside == 8) {
                    continue;
                }
                Vector3 sum(0.0F);
                int crossings = 0;
                for (const auto& edge : edges) {
                    const float a = value[static_cast<std::size_t>(edge[0])];
                    const float b = value[static_cast<std::size_t>(edge[1])];
                    if ((a < 0.0F) == (b < 0.0F)) {
                        continue;
                    }
                    // Where the line from a to b passes zero: a = -1 and b = 3 give t = 0.25. The
                    // signs differ, so a - b is never zero.
                    const float t = a / (a - b);
                    const auto& from = corners[static_cast<std::size_t>(edge[0])];
                    const auto& to = corners[static_cast<std::size_t>(edge[1])];
                    sum += glm::mix(Vector3(from[0], from[1], from[2]), Vector3(to[0], to[1], to[2]), t);
                    ++crossings;
                }
                const Vector3 low = grid.Point(x, y, z);
                const Vector3 point = low + sum / static_cast<float>(crossings) * cell;
                // Lets the projected vertex leave its cell by up to half a cell, enough to reach a
                // nearby sharp feature but not to wander off to another part of the surface.
                const Vector3 margin(cell * 0.5F);
                // Taken before the push, when the size is still the index of the new vertex.
                cellVertex[cellIndex(x, y, z)] = static_cast<std::int32_t>(mesh.positions.size());
                mesh.positions.push_back(Project(distance, point, low - margin, low + Vector3(cell) + margin, cell));
            }
        }
    }

    // A quad around every grid edge that the surface crosses, from the four cells that share the edge.
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order, for example u = 2 and v = 0 for axis 1. This order
        // keeps the turning direction of the quads the same for all three axes.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        std::array<int, 3> p{};
        for (p[2] = 0; p[2] < grid.count[2]; ++p[2]) {
            for (p[1] = 0; p[1] < grid.count[1]; ++p[1]) {
                for (p[0] = 0; p[0] < grid.count[0]; ++p[0]) {
                    // Skips points with no next point along the axis, and edges on the grid's
                    // outer sides, which lack some of their four cells. A surface crossing such an
                    // edge stays open there, hence the spare cell that the bounds need.
                    if (p[axis] >= grid.count[axis] - 1 || p[u] < 1 || p[v] < 1 || p[u] >= grid.count[u] - 1 ||
                        p[v] >= grid.count[v] - 1) {
                        continue;
                    }
                    std::array<int, 3> next = p;
                    ++next[axis];
                    const bool lowInside = grid.At(p[0], p[1], p[2]) < 0.0F;
                    if (lowInside == (grid.At(next[0], next[1], next[2]) < 0.0F)) {
                        continue;
                    }
                    // Cell c spans the points c and c + 1, so the cells around the edge lie at
                    // offsets -1 and 0 in u and v. All four contain this crossed edge, so each has
                    // a vertex and -1 is never cast here.
                    const auto vertexAt = [&](int du, int dv) {
                        std::array<int, 3> c = p;
                        c[u] += du;
                        c[v] += dv;
                        return static_cast<std::uint32_t>(cellVertex[cellIndex(c[0], c[1], c[2])]);
                    };
                    // Going round u then v turns about +axis, which faces outward when the inside is below.
                    std::array<std::uint32_t, 4> quad{vertexAt(-1, -1), vertexAt(0, -1), vertexAt(0, 0),
                                                      vertexAt(-1, 0)};
                    // With the inside above, the outside faces the other way, and exchanging two
                    // opposite corners reverses the turn. Both diagonals still join the same
                    // pairs.
                    if (!lowInside) {
                        std::swap(quad[1], quad[3]);
                    }
                    const auto& at = mesh.positions;
                    const float diagonal02 = glm::length(at[quad[2]] - at[quad[0]]);
                    const float diagonal13 = glm::length(at[quad[3]] - at[quad[1]]);
                    // Splitting along the shorter diagonal avoids sliver triangles on bent quads.
                    // Both splits keep the quad's turning direction.
                    if (diagonal02 <= diagonal13) {
                        mesh.indices.insert(mesh.indices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
                    } else {
                        mesh.indices.insert(mesh.indices.end(), {quad[0], quad[1], quad[3], quad[1], quad[2], quad[3]});
                    }
                }
            }
        }
    }
    return mesh;
}

}  // namespace Kestrova::Bake
