/*
 * Computes the vertices of simple shapes row by row, then joins neighbouring rows into triangles.
 * Shapes that go around the y axis repeat their first column at the end, so that the texture
 * closes at the seam. AddQuad picks each quad's winding from an outward direction, WrapAround
 * applies it around an axis, and the cone writes its triangles directly. Finish turns the arrays
 * into a Mesh. BakeOcclusion and Tint then work on the vertex colours of any mesh, one on alpha
 * and the other on rgb.
 */
#include "engine/render/mesh_builder.h"

#include <numbers>

namespace Engine {
namespace {

constexpr float tau = 2.0F * std::numbers::pi_v<float>;

/// Points of one axis of a rounded box's face: the rounding at each end is cut into steps, the flat middle is not.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    std::vector<float> points;
    for (int i = 0; i <= segments; ++i) {
        points.push_back(-half + radius * (1.0F - std::cos(0.5F * std::numbers::pi_v<float> *
                                                           static_cast<float>(segments - i) / segments)));
    }
    for (int i = 0; i <= segments; ++i) {
        const float p =
            half - radius +
            radius * std::sin(0.5F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments));
        // With a radius of 0 every step gives `half`, and this check keeps only the first.
        if (p > points.back() + 1e-6F) {
            points.push_back(p);
        }
    }
    return points;
}

std::shared_ptr<Mesh> Finish(std::string name, std::vector<Vector3> positions, std::vector<Vector3> normals,
                             std::vector<Vector2> uvs, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Taken before the move below empties the vector; the colours need it.
    const std::size_t count = positions.size();
    // Positions go first: Mesh drops streams that do not match their count and rejects indices
    // past it.
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(0, std::move(uvs));
    mesh->SetColors(std::vector<Color>(count, Color::White()));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

/// Two triangles over a quad of a grid whose rows are `stride` apart, wound so that they face `outward`.
void AddQuad(std::vector<std::uint32_t>& indices, const std::vector<Vector3>& positions, std::uint32_t a,
             std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 outward) {
    // a b / c d, split along a-d.
    const Vector3 face = glm::cross(positions[b] - positions[a], positions[d] - positions[a]);
    // In a flat grid with b along x and c along z, cross(b - a, d - a) is (0, -1, 0), so facing up
    // needs the second order. A face of zero, as where a and b meet at a pole, keeps the first.
    if (glm::dot(face, outward) >= 0.0F) {
        indices.insert(indices.end(), {a, b, d, a, d, c});
    } else {
        indices.insert(indices.end(), {a, d, b, a, c, d});
    }
}

/// Triangulates rows of `stride` vertices that go once around an axis, `rows` quads high. Each quad faces away from
/// the axis, as the sum of `outwards` at two opposite corners says; quads that fold into a triangle at a pole lose
/// their zero-area half.
std::vector<std::uint32_t> WrapAround(const std::vector<Vector3>& positions, const std::vector<Vector3>& outwards,
                                      std::uint32_t rows, std::uint32_t stride) {
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> quad;
    for (std::uint32_t row = 0; row < rows; ++row) {
        // The last column repeats the first, so the quads stop one short of `stride` and none has
        // to wrap back to column 0.
        for (std::uint32_t segment = 0; segment + 1 < stride; ++segment) {
            // With a stride of 25, row 2 and segment 3 give a = 53, and the corner in the next row
            // is 78.
            const std::uint32_t a = row * stride + segment;
            quad.clear();
            AddQuad(quad, positions, a, a + 1, a + stride, a + stride + 1, outwards[a] + outwards[a + stride + 1]);
            for (std::size_t t = 0; t < quad.size(); t += 3) {
                const Vector3 area = glm::cross(positions[quad[t + 1]] - positions[quad[t]],
                                                positions[quad[t + 2]] - positions[quad[t]]);
                // The length is twice the triangle's area. The limit is absolute, so triangles of
                // extremely small meshes fall under it too.
                if (glm::length(area) > 1e-9F) {
                    indices.insert(indices.end(), quad.begin() + static_cast<std::ptrdiff_t>(t),
                                   quad.begin() + static_cast<std::ptrdiff_t>(t + 3));
                }
            }
        }
    }
    return indices;
}

}  // namespace

// The default 24 segments make 12 rings, so 13 rows of 25 vertices, 325 in all. Fewer than 3
// segments or 2 rings would enclose no volume, hence the minimums.
std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 2, 2);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * std::numbers::pi_v<float>;
        // Runs to `segments` inclusive: the extra column sits where the first does but has u = 1.
        // Without it the last strip would run the texture backwards from near 1 to 0.
        for (int segment = 0; segment <= segments; ++segment) {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            // Ring 0 is the bottom pole, so v grows upward.
            const Vector3 normal(std::sin(polar) * std::sin(u * tau), -std::cos(polar),
                                 std::sin(polar) * std::cos(u * tau));
            positions.push_back(normal * radius);
            normals.push_back(normal);
            uvs.emplace_back(u, v);
        }
    }
    std::vector<std::uint32_t> indices =
        WrapAround(positions, positions, static_cast<std::uint32_t>(rings), static_cast<std::uint32_t>(segments + 1));
    return Finish("Sphere", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(Vector3 size, float radius, int segments) {
    // The lower limit keeps the uv division below from dividing by zero for a flat size.
    const Vector3 half = glm::max(size * 0.5F, Vector3(1e-4F));
    // The rounding cannot exceed the thinnest half: a box 0.2 high with a radius of 0.2 gets 0.1.
    radius = std::clamp(radius, 0.0F, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    const Vector3 inner = half - Vector3(radius);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    // Each face is a grid on the box, pushed out onto the rounded surface around the inner box.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0F, 1.0F}) {
            const int uAxis = (axis + 1) % 3;
            const int vAxis = (axis + 2) % 3;
            const std::vector<float> us = RoundedAxis(half[uAxis], radius, segments);
            const std::vector<float> vs = RoundedAxis(half[vAxis], radius, segments);
            // Each face has vertices of its own, so that its uvs can start afresh; this offset
            // turns grid positions into indices.
            const auto first = static_cast<std::uint32_t>(positions.size());
            for (const float v : vs) {
                for (const float u : us) {
                    Vector3 onBox(0.0F);
                    onBox[axis] = side * half[axis];
                    onBox[uAxis] = u;
                    onBox[vAxis] = v;
                    // The nearest point of the inner box is the centre of the rounding. For a unit
                    // box with radius 0.2, (0.5, 0.5, 0.3) has its core at (0.3, 0.3, 0.3) and
                    // moves to about (0.441, 0.441, 0.3). Over the flat middle only the face's own
                    // axis differs, so the point stays where it is.
                    const Vector3 core = glm::clamp(onBox, -inner, inner);
                    Vector3 normal = Normalize(onBox - core);
                    // With a radius of 0 the inner box is the box itself and the difference has no
                    // direction, so the face's own is used.
                    if (normal == Vector3(0.0F)) {
                        normal[axis] = side;
                    }
                    positions.push_back(core + normal * radius);
                    normals.push_back(normal);
                    // Taken from the point before rounding, so the texture spans 0 to 1 over the
                    // face's full side.
                    uvs.emplace_back(u / (2.0F * half[uAxis]) + 0.5F, v / (2.0F * half[vAxis]) + 0.5F);
                }
            }
            // The grid runs the same way on both sides of the box, so only this direction tells
            // AddQuad which winding each needs.
            Vector3 outward(0.0F);
            outward[axis] = side;
            const auto stride = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t row = 0; row + 1 < vs.size(); ++row) {
                for (std::uint32_t column = 0; column + 1 < stride; ++column) {
                    const std::uint32_t a = first + row * stride + column;
                    AddQuad(indices, positions, a, a + 1, a + stride, a + stride + 1, outward);
                }
            }
        }
    }
    return Finish("RoundedBox", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, float rounding, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5F;
    // Both roundings must fit: a radius of 0.5 and a height of 0.1 allow at most 0.05.
    rounding = std::clamp(rounding, 0.0F, std::min(radius, half));
    constexpr int roundSteps = 4;
    // The profile from the bottom centre up the side to the top centre, as (distance from the axis, height, normal).
    struct ProfilePoint {
        float r;
        float y;
        Vector2 normal;
    };
    std::vector<ProfilePoint> profile;
    profile.push_back({0.0F, -half, {0.0F, -1.0F}});
    for (int end = 0; end < 2; ++end) {
        const float centreY = end == 0 ? -half + rounding : half - rounding;
        for (int i = 0; i <= roundSteps; ++i) {
            // The bottom arc turns from -90 degrees to 0, the top one from 0 to 90. By default,
            // step 2 of the bottom is at -45 degrees and lands at a distance of about 0.471 and a
            // height of about -0.471. With no rounding an arc's points coincide but their normals
            // still turn, which leaves a hard edge; WrapAround drops the empty triangles between
            // them.
            const float angle = (end == 0 ? -0.5F + 0.5F * static_cast<float>(i) / roundSteps
                                          : 0.5F * static_cast<float>(i) / roundSteps) *
                                std::numbers::pi_v<float>;
            const Vector2 normal(std::cos(angle), std::sin(angle));
            profile.push_back({radius - rounding + normal.x * rounding, centreY + normal.y * rounding, normal});
        }
    }
    // The side needs no points of its own: the quad between the end of the bottom arc and the
    // start of the top one spans it.
    profile.push_back({0.0F, half, {0.0F, 1.0F}});
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (std::size_t p = 0; p < profile.size(); ++p) {
        for (int segment = 0; segment <= segments; ++segment) {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const Vector3 around(std::sin(u * tau), 0.0F, std::cos(u * tau));
            const ProfilePoint& point = profile[p];
            positions.push_back(around * point.r + Vector3(0.0F, point.y, 0.0F));
            normals.push_back(Normalize(around * point.normal.x + Vector3(0.0F, point.normal.y, 0.0F)));
            // v follows the profile's index, not the height: of 12 points the straight side joins
            // 5 and 6, so it covers only 5/11 to 6/11 of the texture.
            uvs.emplace_back(u, static_cast<float>(p) / static_cast<float>(profile.size() - 1));
        }
    }
    // The normals give the outward directions here, since they point straight down and up on the
    // caps.
    std::vector<std::uint32_t> indices = WrapAround(positions, normals, static_cast<std::uint32_t>(profile.size() - 1),
                                                    static_cast<std::uint32_t>(segments + 1));
    return Finish("Cylinder", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5F;
    // The side's normal is perpendicular to the line from rim to tip: with radius 0.5 and height
    // 1, that line is (-0.5, 1) and the normal (1, 0.5) before normalizing. The minimum height
    // avoids a division by zero.
    const float slope = radius / std::max(height, 1e-6F);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    for (int segment = 0; segment <= segments; ++segment) {
        const float u = static_cast<float>(segment) / static_cast<float>(segments);
        const Vector3 around(std::sin(u * tau), 0.0F, std::cos(u * tau));
        const Vector3 side = Normalize(around + Vector3(0.0F, slope, 0.0F));
        positions.push_back(around * radius + Vector3(0.0F, -half, 0.0F));
        normals.push_back(side);
        uvs.emplace_back(u, 0.0F);
        // The tip is repeated for each column, since every one needs its own normal and u there.
        positions.emplace_back(0.0F, half, 0.0F);
        normals.push_back(side);
        uvs.emplace_back(u, 1.0F);
        // The rim appears a second time with a downward normal, which keeps the edge between side
        // and base sharp.
        positions.push_back(around * radius + Vector3(0.0F, -half, 0.0F));
        normals.push_back(Vector3Down());
        uvs.emplace_back(around.x * 0.5F + 0.5F, around.z * 0.5F + 0.5F);
    }
    const auto centre = static_cast<std::uint32_t>(positions.size());
    positions.emplace_back(0.0F, -half, 0.0F);
    normals.push_back(Vector3Down());
    uvs.emplace_back(0.5F, 0.5F);
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
        // Each column holds three vertices: side rim, tip, base rim. Segment 1 thus draws {3, 6,
        // 4} on the side and {centre, 8, 5} on the base, whose order is reversed so that it faces
        // down.
        const std::uint32_t a = segment * 3;
        const std::uint32_t b = a + 3;
        indices.insert(indices.end(), {a, b, a + 1});
        indices.insert(indices.end(), {centre, b + 2, a + 2});
    }
    return Finish("Cone", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> MeshBuilder::Plane(Vector2 size, int segments) {
    segments = std::max(segments, 1);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int row = 0; row <= segments; ++row) {
        for (int column = 0; column <= segments; ++column) {
            // Two segments give uvs of 0, 0.5 and 1, thus 9 vertices and 8 triangles; subtracting
            // 0.5 below centres them on the origin.
            const Vector2 uv(static_cast<float>(column) / segments, static_cast<float>(row) / segments);
            positions.emplace_back((uv.x - 0.5F) * size.x, 0.0F, (uv.y - 0.5F) * size.y);
            normals.push_back(Vector3Up());
            uvs.push_back(uv);
        }
    }
    std::vector<std::uint32_t> indices;
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(segments); ++row) {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(segments); ++column) {
            const std::uint32_t a = row * stride + column;
            AddQuad(indices, positions, a, a + 1, a + stride, a + stride + 1, Vector3Up());
        }
    }
    return Finish("Plane", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

void MeshBuilder::BakeOcclusion(Mesh& mesh, float strength) {
    const Bounds& bounds = mesh.GetBounds();
    const float bottom = bounds.GetMin().y;
    // A flat mesh would otherwise divide by zero.
    const float height = std::max(bounds.GetSize().y, 1e-4F);
    std::vector<Color> colors(mesh.GetColors().begin(), mesh.GetColors().end());
    // Fills in white for a mesh without colours; a full stream keeps its values.
    colors.resize(mesh.GetVertexCount(), Color::White());
    const auto normals = mesh.GetNormals();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const float rise = std::clamp((mesh.GetPositions()[i].y - bottom) / height, 0.0F, 1.0F);
        const float facing = normals.empty() ? 0.0F : normals[i].y;
        // The bottom facing down gives 0.55 * 0.6 = 0.33, so a strength of 0.5 multiplies alpha by
        // 0.665; the top facing up gives 1 and stays as it is. The square root makes the shade
        // fade quickly just above the bottom.
        const float open = (0.55F + 0.45F * std::sqrt(rise)) * (0.8F + 0.2F * facing);
        // Multiplies the alpha already there, so baking twice darkens twice.
        colors[i].a *= 1.0F - strength * (1.0F - std::clamp(open, 0.0F, 1.0F));
    }
    mesh.SetColors(std::move(colors));
}

void MeshBuilder::Tint(Mesh& mesh, Color tint) {
    std::vector<Color> colors(mesh.GetColors().begin(), mesh.GetColors().end());
    colors.resize(mesh.GetVertexCount(), Color::White());
    for (Color& color : colors) {
        // Alpha is left alone, so the baked occlusion survives and the two can run in either
        // order. Repeated tints multiply.
        color = Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a);
    }
    mesh.SetColors(std::move(colors));
}

}  // namespace Engine
