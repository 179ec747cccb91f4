#include "bake/models/model_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include <meshoptimizer.h>

#include "bake/models/distance_field.h"
#include "bake/models/surface_mesher.h"

namespace Kestrova::Bake {
namespace {

using Engine::Color;
using Engine::Vector3;

/// A welded surface whose triangles each know their slot.
struct SlottedSurface {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<int> slots;
    /// Each vertex's colour, where the surface was painted before simplification; empty otherwise.
    std::vector<Color> colors;
};

using SlotFunction = std::function<int(Vector3)>;

Vector3 GradientOf(const DistanceFunction& distance, Vector3 point, float step) {
    const auto along = [&](Vector3 axis) { return distance(point + axis * step) - distance(point - axis * step); };
    return Engine::Normalize(Vector3(along({1, 0, 0}), along({0, 1, 0}), along({0, 0, 1})));
}

/// The slot of each triangle, by its middle.
std::vector<int> TriangleSlots(const SurfaceMesh& mesh, const SlotFunction& slotAt) {
    std::vector<int> slots;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        slots.push_back(slotAt((mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                                mesh.positions[mesh.indices[t + 2]]) /
                               3.0F));
    }
    return slots;
}

/// The seam between two patches (of slot or of colour) comes out of the mesher as a staircase of the field's cells.
/// Each vertex of a seam moves halfway to the middle of its two neighbours along the seam and back onto the surface, a
/// few times over, which straightens the steps into the curve that they follow. Where three patches meet, or the
/// surface bends sharply, the vertex stays.
void SmoothSeams(SurfaceMesh& mesh, const std::vector<int>& patches, const DistanceFunction& distance, float cell) {
    // Each edge, smaller vertex first, with the patches of the two triangles on it.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<int, int>> edges;
    for (std::size_t t = 0; t < patches.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = mesh.indices[t * 3 + k];
            const std::uint32_t b = mesh.indices[t * 3 + (k + 1) % 3];
            const auto [found, added] = edges.try_emplace(std::minmax(a, b), patches[t], -1);
            if (!added) {
                found->second.second = patches[t];
            }
        }
    }
    std::map<std::uint32_t, std::vector<std::uint32_t>> neighbours;
    for (const auto& [edge, sides] : edges) {
        if (sides.second >= 0 && sides.first != sides.second) {
            neighbours[edge.first].push_back(edge.second);
            neighbours[edge.second].push_back(edge.first);
        }
    }
    // A step is at most a cell high, so no vertex goes further than half of one: small rings, such as round a
    // pupil, would otherwise shrink.
    const std::vector<Vector3> start = mesh.positions;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::pair<std::uint32_t, Vector3>> moved;
        for (const auto& [vertex, around] : neighbours) {
            if (around.size() != 2) {
                continue;
            }
            Vector3 point =
                (mesh.positions[vertex] * 2.0F + mesh.positions[around[0]] + mesh.positions[around[1]]) / 4.0F;
            const Vector3 away = point - start[vertex];
            if (glm::length(away) > cell * 0.5F) {
                point = start[vertex] + glm::normalize(away) * cell * 0.5F;
            }
            for (int step = 0; step < 3; ++step) {
                point -= GradientOf(distance, point, cell * 0.25F) * distance(point);
            }
            // In a crease, such as where an eye sits in its socket, the steps are the crease's own: leave them.
            if (glm::dot(GradientOf(distance, point, cell * 0.25F), GradientOf(distance, start[vertex], cell * 0.25F)) <
                0.97F) {
                continue;
            }
            moved.emplace_back(vertex, point);
        }
        for (const auto& [vertex, point] : moved) {
            mesh.positions[vertex] = point;
        }
    }
}

/// Neighbouring triangles whose colours differ by more than this in a channel lie on either side of a painted border,
/// such as a cuff's edge or a pupil's rim. Where shapes melt into each other the colour changes by less from one
/// triangle to the next, and the patch goes on.
constexpr float paintedBorderStep = 0.1F;

/// The colour of each triangle, by its middle, from the shapes of its own slot: a slot's surface keeps its colours up
/// to its seam with another, so that an eye stays white to its rim and the skin around it takes none of the white.
std::vector<Color> TriangleColors(const SurfaceMesh& mesh, const std::vector<int>& slots, const DistanceField& field) {
    std::vector<Color> colors;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        colors.push_back(field.SlotColor((mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                                          mesh.positions[mesh.indices[t + 2]]) /
                                             3.0F,
                                         slots[t / 3]));
    }
    return colors;
}

/// Joins the triangles of one slot into patches across every edge where the colour changes softly. A patch is
/// numbered by its first triangle.
std::vector<int> PaintedPatches(const SurfaceMesh& mesh, const std::vector<int>& slots,
                                const std::vector<Color>& colors) {
    // Each triangle points to one before it in its patch, or to itself when it is the patch's first.
    std::vector<std::size_t> first(slots.size());
    std::iota(first.begin(), first.end(), std::size_t{0});
    const auto find = [&first](std::size_t t) {
        while (first[t] != t) {
            first[t] = first[first[t]];
            t = first[t];
        }
        return t;
    };
    const auto near = [](const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= paintedBorderStep;
    };
    // The first triangle on each edge, smaller vertex first.
    std::unordered_map<std::uint64_t, std::size_t> firstOnEdge;
    for (std::size_t t = 0; t < slots.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto [a, b] = std::minmax(mesh.indices[t * 3 + k], mesh.indices[t * 3 + (k + 1) % 3]);
            const auto [found, added] = firstOnEdge.try_emplace((std::uint64_t{a} << 32U) | b, t);
            const std::size_t other = found->second;
            if (added || slots[other] != slots[t] || !near(colors[other], colors[t])) {
                continue;
            }
            const std::size_t one = find(t);
            const std::size_t two = find(other);
            first[std::max(one, two)] = std::min(one, two);
        }
    }
    std::vector<int> patches;
    for (std::size_t t = 0; t < first.size(); ++t) {
        patches.push_back(static_cast<int>(find(t)));
    }
    return patches;
}

/// Where a painted border runs along a crease, such as round a pupil that sits on its eye, the seam keeps the
/// staircase of the field's cells, and each step shows as a tooth of the wrong colour. Each vertex between two patches
/// of different colour moves to where the colour turns, found between the middles of its triangles on either side,
/// and back onto the surface; a vertex stays where the move would fold one of its triangles.
void PlaceOnPaintedBorders(SurfaceMesh& mesh, const std::vector<int>& patches, const std::vector<Color>& colors,
                           const std::function<Color(Vector3)>& colorAt, const DistanceFunction& distance, float cell) {
    std::vector<std::vector<std::size_t>> around(mesh.positions.size());
    for (std::size_t corner = 0; corner < mesh.indices.size(); ++corner) {
        around[mesh.indices[corner]].push_back(corner / 3);
    }
    const auto middle = [&mesh](std::size_t t) {
        return (mesh.positions[mesh.indices[t * 3]] + mesh.positions[mesh.indices[t * 3 + 1]] +
                mesh.positions[mesh.indices[t * 3 + 2]]) /
               3.0F;
    };
    const auto facing = [&mesh](std::size_t t) {
        const Vector3 a = mesh.positions[mesh.indices[t * 3]];
        return glm::cross(mesh.positions[mesh.indices[t * 3 + 1]] - a, mesh.positions[mesh.indices[t * 3 + 2]] - a);
    };
    const auto apart = [](const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    for (std::size_t vertex = 0; vertex < around.size(); ++vertex) {
        const std::vector<std::size_t>& triangles = around[vertex];
        if (triangles.empty()) {
            continue;
        }
        const int one = patches[triangles[0]];
        const auto other = std::ranges::find_if(triangles, [&](std::size_t t) { return patches[t] != one; });
        if (other == triangles.end() || std::ranges::any_of(triangles, [&](std::size_t t) {
                return patches[t] != one && patches[t] != patches[*other];
            })) {
            continue;
        }
        Vector3 from(0.0F);
        Vector3 to(0.0F);
        Color first(0, 0, 0);
        Color second(0, 0, 0);
        float count = 0.0F;
        for (const std::size_t t : triangles) {
            const bool near = patches[t] == one;
            (near ? from : to) += middle(t);
            Color& sum = near ? first : second;
            sum = Color(sum.r + colors[t].r, sum.g + colors[t].g, sum.b + colors[t].b);
            count += near ? 1.0F : 0.0F;
        }
        const float otherCount = static_cast<float>(triangles.size()) - count;
        from /= count;
        to /= otherCount;
        first = Color(first.r / count, first.g / count, first.b / count);
        second = Color(second.r / otherCount, second.g / otherCount, second.b / otherCount);
        if (apart(first, second) <= paintedBorderStep) {
            continue;
        }
        const auto onFirst = [&](Vector3 p) {
            const Color c = colorAt(p);
            return apart(c, first) < apart(c, second);
        };
        if (!onFirst(from) || onFirst(to)) {
            continue;
        }
        for (int step = 0; step < 10; ++step) {
            const Vector3 half = (from + to) * 0.5F;
            (onFirst(half) ? from : to) = half;
        }
        Vector3 point = (from + to) * 0.5F;
        for (int step = 0; step < 3; ++step) {
            point -= GradientOf(distance, point, cell * 0.25F) * distance(point);
        }
        if (glm::length(point - mesh.positions[vertex]) > cell) {
            continue;
        }
        const Vector3 was = mesh.positions[vertex];
        std::vector<Vector3> before;
        for (const std::size_t t : triangles) {
            before.push_back(facing(t));
        }
        mesh.positions[vertex] = point;
        for (std::size_t k = 0; k < triangles.size(); ++k) {
            if (glm::dot(facing(triangles[k]), before[k]) <= 0.0F) {
                mesh.positions[vertex] = was;
                break;
            }
        }
    }
}

/// Gives each patch its own copies of the vertices on its border, so that the colours on either side stay apart and
/// no triangle blends them, and the simplifier keeps the border as a seam that it may only shorten along itself.
/// Each vertex takes the mean colour of its own patch's triangles around it.
std::vector<Color> PaintPatches(SurfaceMesh& mesh, const std::vector<int>& patches, const std::vector<Color>& colors) {
    // Per vertex, the patches that use it and the copy that each of them uses.
    std::vector<std::vector<std::pair<int, std::uint32_t>>> copies(mesh.positions.size());
    std::vector<Color> sums(mesh.positions.size(), Color(0.0F, 0.0F, 0.0F));
    std::vector<float> counts(mesh.positions.size(), 0.0F);
    for (std::size_t corner = 0; corner < mesh.indices.size(); ++corner) {
        const std::uint32_t vertex = mesh.indices[corner];
        const int patch = patches[corner / 3];
        auto& list = copies[vertex];
        auto found = std::ranges::find(list, patch, &std::pair<int, std::uint32_t>::first);
        if (found == list.end()) {
            std::uint32_t copy = vertex;
            if (!list.empty()) {
                copy = static_cast<std::uint32_t>(mesh.positions.size());
                mesh.positions.push_back(mesh.positions[vertex]);
                sums.emplace_back(0.0F, 0.0F, 0.0F);
                counts.push_back(0.0F);
            }
            list.emplace_back(patch, copy);
            found = list.end() - 1;
        }
        const std::uint32_t copy = found->second;
        const Color& color = colors[corner / 3];
        sums[copy] = Color(sums[copy].r + color.r, sums[copy].g + color.g, sums[copy].b + color.b);
        counts[copy] += 1.0F;
        mesh.indices[corner] = copy;
    }
    std::vector<Color> result;
    for (std::size_t v = 0; v < sums.size(); ++v) {
        const float count = std::max(counts[v], 1.0F);
        result.emplace_back(sums[v].r / count, sums[v].g / count, sums[v].b / count);
    }
    return result;
}

/// Simplifies each slot's triangles on its own with their borders held, so that the slots still meet without gaps.
/// Every slot takes the same error, the smallest that meets the budget, divided by the slot's `detail`, so that
/// detail stays where it is needed.
SlottedSurface Simplify(const SurfaceMesh& mesh, const std::vector<int>& slots, std::size_t budget,
                        const std::vector<float>& detail = {}) {
    std::map<int, std::vector<std::uint32_t>> bySlot;
    for (std::size_t t = 0; t < slots.size(); ++t) {
        auto& list = bySlot[slots[t]];
        list.insert(list.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    }
    const auto simplify = [&](float error) {
        std::map<int, std::vector<std::uint32_t>> result;
        std::size_t triangles = 0;
        for (const auto& [slot, indices] : bySlot) {
            std::vector<std::uint32_t> simplified(indices.size());
            const auto index = static_cast<std::size_t>(slot);
            const float share = slot >= 0 && index < detail.size() ? error / detail[index] : error;
            simplified.resize(meshopt_simplify(simplified.data(), indices.data(), indices.size(), &mesh.positions[0].x,
                                               mesh.positions.size(), sizeof(Vector3), 0, share,
                                               meshopt_SimplifyLockBorder, nullptr));
            triangles += simplified.size() / 3;
            result[slot] = std::move(simplified);
        }
        return std::pair(triangles, result);
    };
    std::map<int, std::vector<std::uint32_t>> chosen = bySlot;
    if (mesh.indices.size() / 3 > budget) {
        // Errors are shares of the mesh's size: search for the least one that fits.
        float low = 0.0F;
        float high = 0.05F;
        auto [count, result] = simplify(high);
        // Held borders can keep a small mesh above budget at a fine error: allow more until it fits.
        while (count > budget && high < 1.0F) {
            high *= 2.0F;
            std::tie(count, result) = simplify(high);
        }
        chosen = std::move(result);
        for (int step = 0; step < 14 && count <= budget; ++step) {
            const float middle = (low + high) / 2.0F;
            auto [tried, triedResult] = simplify(middle);
            if (tried <= budget) {
                high = middle;
                chosen = std::move(triedResult);
            } else {
                low = middle;
            }
        }
    }
    SlottedSurface surface;
    surface.positions = mesh.positions;
    for (const auto& [slot, indices] : chosen) {
        surface.indices.insert(surface.indices.end(), indices.begin(), indices.end());
        surface.slots.insert(surface.slots.end(), indices.size() / 3, slot);
    }
    return surface;
}

/// The slots' triangles as primitives, each with only the vertices that it uses, in slot order.
std::vector<BuiltPrimitive> Split(const SlottedSurface& surface) {
    std::map<int, BuiltPrimitive> primitives;
    std::map<int, std::vector<std::int64_t>> remaps;
    for (std::size_t t = 0; t < surface.slots.size(); ++t) {
        const int slot = surface.slots[t];
        BuiltPrimitive& primitive = primitives[slot];
        primitive.slot = slot;
        std::vector<std::int64_t>& remap = remaps[slot];
        remap.resize(surface.positions.size(), -1);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t vertex = surface.indices[t * 3 + corner];
            if (remap[vertex] < 0) {
                remap[vertex] = static_cast<std::int64_t>(primitive.positions.size());
                primitive.positions.push_back(surface.positions[vertex]);
                if (!surface.colors.empty()) {
                    primitive.colors.push_back(surface.colors[vertex]);
                }
            }
            primitive.indices.push_back(static_cast<std::uint32_t>(remap[vertex]));
        }
    }
    std::vector<BuiltPrimitive> list;
    for (auto& [slot, primitive] : primitives) {
        list.push_back(std::move(primitive));
    }
    return list;
}

/// Directions spread evenly over the sphere.
std::vector<Vector3> SphereDirections(int count) {
    std::vector<Vector3> directions;
    const float golden = 3.14159265F * (3.0F - std::sqrt(5.0F));
    for (int i = 0; i < count; ++i) {
        const float y = 1.0F - (static_cast<float>(i) + 0.5F) * 2.0F / static_cast<float>(count);
        const float ring = std::sqrt(1.0F - y * y);
        const float angle = golden * static_cast<float>(i);
        directions.emplace_back(std::cos(angle) * ring, y, std::sin(angle) * ring);
    }
    return directions;
}

/// How open the sky is above a point of the surface, 0 to 1, by marching rays through the field over the normal's
/// half of the sphere: crevices between fingers and under chins come out dark.
float Openness(const DistanceFunction& distance, Vector3 point, Vector3 normal, float reach, float cell) {
    static const std::vector<Vector3> directions = SphereDirections(48);
    float blocked = 0.0F;
    float total = 0.0F;
    const Vector3 start = point + normal * cell * 0.75F;
    for (const Vector3& direction : directions) {
        const float facing = glm::dot(direction, normal);
        if (facing <= 0.05F) {
            continue;
        }
        total += facing;
        float travelled = cell * 0.25F;
        while (travelled < reach) {
            const float d = distance(start + direction * travelled);
            if (d < cell * 0.2F) {
                blocked += facing * (1.0F - travelled / reach);
                break;
            }
            travelled += std::max(d, cell * 0.3F);
        }
    }
    return total > 0.0F ? 1.0F - blocked / total : 1.0F;
}

std::uint64_t NextRandom(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

float RandomUnit(std::uint64_t& state) {
    return static_cast<float>(NextRandom(state) >> 40U) / static_cast<float>(1U << 24U);
}

Engine::Bounds Padded(const Engine::Bounds& bounds, float margin) {
    return {bounds.centre, bounds.extents + Vector3(margin)};
}

struct Settings {
    float cell = 0.01F;
    float reach = 0.2F;
    float occlusion = 0.8F;
};

/// Fills each vertex's normal and occlusion from the field that it lies on, and its colour unless it was painted.
void Colour(BuiltPrimitive& primitive, const DistanceFunction& distance, const DistanceFunction& shadowing,
            const std::function<Color(Vector3)>& colorAt, const Settings& settings) {
    const bool painted = primitive.colors.size() == primitive.positions.size();
    primitive.colors.resize(primitive.positions.size());
    for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
        const Vector3 point = primitive.positions[i];
        const Vector3 normal = GradientOf(distance, point, settings.cell * 0.25F);
        primitive.normals.push_back(normal);
        Color& color = primitive.colors[i];
        if (!painted) {
            color = colorAt(point);
        }
        const float open = Openness(shadowing, point, normal, settings.reach, settings.cell);
        color.a = 1.0F - settings.occlusion * (1.0F - open);
    }
}

/// Each bone holds a vertex by how near the vertex is to that bone's own shapes; the nearest bone holds it fully,
/// and the others fade over `falloff` metres. The four strongest stay, in 255ths that add up to 255.
void Weigh(BuiltPrimitive& primitive, const ModelDescription& description) {
    const std::size_t boneCount = description.bones.size();
    std::vector<float> nearest(boneCount);
    for (const Vector3& point : primitive.positions) {
        std::ranges::fill(nearest, std::numeric_limits<float>::max());
        for (const Shape& shape : description.shapes) {
            auto& d = nearest[static_cast<std::size_t>(shape.bone)];
            d = std::min(d, ShapeDistance(shape, point));
        }
        const float closest = *std::ranges::min_element(nearest);
        std::vector<std::pair<float, int>> holds;
        for (std::size_t b = 0; b < boneCount; ++b) {
            if (nearest[b] == std::numeric_limits<float>::max()) {
                continue;
            }
            const float hold = std::exp(-(nearest[b] - closest) / description.weightFalloff);
            if (hold > 0.02F) {
                holds.emplace_back(hold, static_cast<int>(b));
            }
        }
        // Strongest first; equal holds by bone order, so that the result never depends on the sort.
        std::ranges::sort(holds, [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        holds.resize(std::min<std::size_t>(holds.size(), 4));
        float sum = 0.0F;
        for (const auto& hold : holds) {
            sum += hold.first;
        }
        std::array<std::uint8_t, 4> joints{};
        std::array<std::uint8_t, 4> weights{};
        int given = 0;
        for (std::size_t k = 0; k < holds.size(); ++k) {
            joints[k] = static_cast<std::uint8_t>(holds[k].second);
            weights[k] = static_cast<std::uint8_t>(std::lround(holds[k].first / sum * 255.0F));
            given += weights[k];
        }
        // Rounding leaves the sum a little off 255: the strongest bone takes up the difference.
        weights[0] = static_cast<std::uint8_t>(weights[0] + (255 - given));
        for (std::size_t k = 1; k < 4; ++k) {
            if (weights[k] == 0) {
                joints[k] = 0;
            }
        }
        primitive.joints.push_back(joints);
        primitive.weights.push_back(weights);
    }
}

/// Moves every vertex onto the target's surface along that field's gradient.
void AddTarget(BuiltPrimitive& primitive, const DistanceField& target, float cell) {
    const DistanceFunction distance = [&target](Vector3 p) { return target.Distance(p); };
    std::vector<Vector3> offsets;
    std::vector<Vector3> normalOffsets;
    for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
        Vector3 point = primitive.positions[i];
        for (int iteration = 0; iteration < 6; ++iteration) {
            const float d = distance(point);
            if (std::abs(d) < cell * 0.01F) {
                break;
            }
            point -= GradientOf(distance, point, cell * 0.25F) * d;
        }
        offsets.push_back(point - primitive.positions[i]);
        normalOffsets.push_back(GradientOf(distance, point, cell * 0.25F) - primitive.normals[i]);
    }
    primitive.targetPositions.push_back(std::move(offsets));
    primitive.targetNormals.push_back(std::move(normalOffsets));
}

/// A piece's cell against its size over the square root of its triangle budget.
constexpr float pieceCellShare = 1.5F;

/// Points inside the field, spread at random from the seed, around which the pieces are cut.
std::vector<Vector3> PieceSeeds(const DistanceField& field, const PieceCut& cut, float cell) {
    std::uint64_t state = static_cast<std::uint64_t>(cut.seed) * 7919U + 17U;
    const Engine::Bounds& bounds = field.GetBounds();
    std::vector<Vector3> seeds;
    for (int attempt = 0; attempt < 100000 && static_cast<int>(seeds.size()) < cut.count; ++attempt) {
        const Vector3 point =
            bounds.GetMin() + Vector3(RandomUnit(state), RandomUnit(state), RandomUnit(state)) * bounds.GetSize();
        if (field.Distance(point) > -cell * 2.0F) {
            continue;
        }
        // Seeds too close together would give slivers.
        const float spacing = glm::length(bounds.GetSize()) / (2.0F * std::cbrt(static_cast<float>(cut.count)));
        if (std::ranges::any_of(seeds, [&](Vector3 seed) { return glm::length(seed - point) < spacing * 0.6F; })) {
            continue;
        }
        seeds.push_back(point);
    }
    return seeds;
}

BuiltMesh BuildPiece(const DistanceField& field, const std::vector<Vector3>& seeds, std::size_t index,
                     const PieceCut& cut, const Settings& settings, const std::string& name) {
    const Vector3 own = seeds[index];
    // The cell of the seed: inside every half-space that is nearer to it than to another seed.
    const DistanceFunction cellDistance = [&seeds, own](Vector3 p) {
        float d = -std::numeric_limits<float>::max();
        for (const Vector3& other : seeds) {
            if (other == own) {
                continue;
            }
            const Vector3 normal = glm::normalize(other - own);
            d = std::max(d, glm::dot(p - (own + other) * 0.5F, normal));
        }
        return d;
    };
    const DistanceFunction bodyDistance = [&field](Vector3 p) { return field.Distance(p); };
    const DistanceFunction distance = [&](Vector3 p) { return std::max(bodyDistance(p), cellDistance(p)); };
    // A grid of its own, as coarse as the budget allows: a fine one leaves so many vertices on the held border
    // between the outside and the cut faces that no simplification brings the piece down to its budget.
    const Vector3 size = field.GetBounds().GetSize();
    const float pieceSize = std::cbrt(size.x * size.y * size.z / static_cast<float>(std::max(cut.count, 1)));
    const float cell = std::max(settings.cell * 1.25F,
                                pieceSize * pieceCellShare / std::sqrt(static_cast<float>(std::max(cut.triangles, 1))));
    const SurfaceMesh mesh = MeshSurface(distance, Padded(field.GetBounds(), cell * 2.0F), cell);
    const SlotFunction slotAt = [&](Vector3 p) { return cellDistance(p) > bodyDistance(p) ? 1 : 0; };
    BuiltMesh piece;
    piece.name = name;
    piece.primitives = Split(Simplify(mesh, TriangleSlots(mesh, slotAt), static_cast<std::size_t>(cut.triangles)));
    for (BuiltPrimitive& primitive : piece.primitives) {
        const bool inside = primitive.slot == 1;
        const DistanceFunction& surface = inside ? cellDistance : bodyDistance;
        Colour(
            primitive, surface, distance, [&](Vector3 p) { return inside ? cut.inside : field.Sample(p).color; },
            settings);
    }
    // Each piece turns about its own middle once it flies.
    Vector3 sum(0.0F);
    std::size_t count = 0;
    for (const BuiltPrimitive& primitive : piece.primitives) {
        for (const Vector3& p : primitive.positions) {
            sum += p;
            ++count;
        }
    }
    piece.placement = count > 0 ? sum / static_cast<float>(count) : own;
    for (BuiltPrimitive& primitive : piece.primitives) {
        for (Vector3& p : primitive.positions) {
            p -= piece.placement;
        }
    }
    return piece;
}

}  // namespace

std::size_t BuiltMesh::GetTriangleCount() const {
    std::size_t count = 0;
    for (const BuiltPrimitive& primitive : primitives) {
        count += primitive.indices.size() / 3;
    }
    return count;
}

BuiltModel BuildModel(const ModelDescription& description, const std::string& name) {
    const DistanceField field(description.shapes);
    const float longest =
        std::max({field.GetBounds().GetSize().x, field.GetBounds().GetSize().y, field.GetBounds().GetSize().z});
    Settings settings;
    settings.cell = longest / static_cast<float>(description.resolution);
    settings.reach = std::max(longest * 0.2F, settings.cell * 4.0F);
    settings.occlusion = description.occlusion;

    const DistanceFunction distance = [&field](Vector3 p) { return field.Distance(p); };
    const DistanceFunction shadowing = [&field, ground = description.ground](Vector3 p) {
        return ground ? std::min(field.Distance(p), p.y - *ground) : field.Distance(p);
    };
    SurfaceMesh mesh = MeshSurface(distance, Padded(field.GetBounds(), settings.cell * 2.0F), settings.cell);
    const std::vector<int> slots = TriangleSlots(mesh, [&field](Vector3 p) { return field.Sample(p).slot; });
    const std::function<Color(Vector3)> colorAt = [&field](Vector3 p) { return field.Sample(p).color; };
    const std::vector<Color> triangleColors = TriangleColors(mesh, slots, field);
    const std::vector<int> patches = PaintedPatches(mesh, slots, triangleColors);
    SmoothSeams(mesh, patches, distance, settings.cell);
    PlaceOnPaintedBorders(mesh, patches, triangleColors, colorAt, distance, settings.cell);
    const std::vector<Color> painted = PaintPatches(mesh, patches, triangleColors);

    BuiltModel model;
    model.body.name = name;
    SlottedSurface surface = Simplify(mesh, slots, static_cast<std::size_t>(description.triangles), description.detail);
    surface.colors = painted;
    model.body.primitives = Split(surface);
    std::vector<DistanceField> targets;
    for (const BlendTarget& target : description.blendShapes) {
        targets.emplace_back(target.shapes);
    }
    for (BuiltPrimitive& primitive : model.body.primitives) {
        Colour(primitive, distance, shadowing, colorAt, settings);
        if (!description.bones.empty()) {
            Weigh(primitive, description);
        }
        for (const DistanceField& target : targets) {
            AddTarget(primitive, target, settings.cell);
        }
    }

    // One slot, so that simplification holds no borders between the colours: the flats become a few large
    // triangles, which a body resting on them is tested against, and a silhouette keeps what its shadow shows.
    const auto coarse = [&](std::string coarseName, int budget) {
        BuiltMesh copy;
        copy.name = std::move(coarseName);
        copy.primitives = Split(Simplify(mesh, std::vector<int>(slots.size(), 0), static_cast<std::size_t>(budget)));
        for (BuiltPrimitive& primitive : copy.primitives) {
            primitive.normals.reserve(primitive.positions.size());
            for (const Vector3& point : primitive.positions) {
                primitive.normals.push_back(GradientOf(distance, point, settings.cell * 0.25F));
            }
            primitive.colors.assign(primitive.positions.size(), Color(1.0F, 1.0F, 1.0F, 1.0F));
            if (!description.bones.empty()) {
                Weigh(primitive, description);
            }
        }
        return copy;
    };
    if (description.collisionTriangles) {
        model.collision = coarse("Collision", *description.collisionTriangles);
    }
    if (description.shadowTriangles) {
        model.shadow = coarse("Shadow", *description.shadowTriangles);
    }

    if (description.pieces) {
        const std::vector<Vector3> seeds = PieceSeeds(field, *description.pieces, settings.cell);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            BuiltMesh piece = BuildPiece(field, seeds, i, *description.pieces, settings, "Piece" + std::to_string(i));
            if (piece.GetTriangleCount() > 0) {
                model.pieces.push_back(std::move(piece));
            }
        }
    }
    return model;
}

}  // namespace Kestrova::Bake
