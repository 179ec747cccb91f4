/*
 * Holds one walkable surface for the whole process and answers random and nearest-point queries on
 * it. Calculating the surface has to come first; it stores the triangles both as the raw
 * triangulation and as a mesh, and replaces the two together. Random draws read the mesh, while
 * the nearest-point search walks the triangulation. The draw around a point falls back on that
 * search after too many misses.
 */
#include "framework/tools/nav_mesh.h"

#include <optional>

#include "engine/render/mesh.h"

namespace Kestrova::Vortane::Framework {
namespace {

struct Surface {
    NavMeshTriangulation nav;
    std::shared_ptr<Engine::Mesh> mesh;
};

Surface& Current() {
    static Surface surface;
    return surface;
}

/// The point of triangle ABC nearest to p, by the region of the triangle's plane that p projects into.
Engine::Vector3 ClosestOnTriangle(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
    const Engine::Vector3 ab = b - a;
    const Engine::Vector3 ac = c - a;
    const Engine::Vector3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0F && d2 <= 0.0F) {
        return a;
    }
    const Engine::Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0F && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0F && d1 >= 0.0F && d3 <= 0.0F) {
        // d1 − d3 is the squared length of AB, so the quotient is the fraction of the way from A
        // to B; the edges AC and BC below work alike.
        return a + ab * (d1 / (d1 - d3));
    }
    const Engine::Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0F && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0F && d2 >= 0.0F && d6 <= 0.0F) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0F && d4 - d3 >= 0.0F && d5 - d6 >= 0.0F) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // With A (0, 0, 0), B (4, 0, 0), C (0, 0, 4) and p (1, 3, 1), vb and vc are 64 and va is 128,
    // so each edge gets 64 / 256 and the answer is (1, 0, 1), straight below p. A sum of 0 cannot
    // be divided by, so A is given.
    const float sum = va + vb + vc;
    if (sum == 0.0F) {
        return a;
    }
    return a + ab * (vb / sum) + ac * (vc / sum);
}

}  // namespace

void NavMeshExtensions::CalculateMesh(NavMeshTriangulation triangulation) {
    auto mesh = std::make_shared<Engine::Mesh>("NavMesh");
    mesh->SetPositions(triangulation.vertices);
    mesh->SetIndices(triangulation.indices);
    // Replaced only once the mesh is complete, so an error thrown while building it leaves the
    // former surface in place. The triangulation is moved from here, so the mesh has to read it
    // before.
    Current() = {std::move(triangulation), std::move(mesh)};
}

const NavMeshTriangulation& NavMeshExtensions::GetNav() {
    return Current().nav;
}

std::shared_ptr<const Engine::Mesh> NavMeshExtensions::GetMesh() {
    return Current().mesh;
}

Engine::Vector3 NavMeshExtensions::RandomPointOnTriangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                                                         Engine::Random& random) {
    const float r1 = random.Value();
    const float r2 = random.Value();
    const Engine::Vector3 p = a + (b - a) * r1 + (c - b) * r2;
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (d == 0.0F) {
        return p;
    }
    // l1 and l2 are the weights of A and B seen from above, and the remainder is that of C; a
    // negative one puts p outside. With A (0, 0, 0), B (4, 0, 0), C (0, 0, 4), r1 = 0.25 and r2 =
    // 0.75, p is (−2, 0, 3), l2 is −0.5 and the fold gives (2, 0, 1).
    const float l1 = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
    const float l2 = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
    if (l1 < 0.0F || l2 < 0.0F || 1.0F - l1 - l2 < 0.0F) {
        return a + c - p;
    }
    return p;
}

Engine::Vector3 NavMeshExtensions::GetRandomPointOnNavMesh(Engine::Random& random) {
    const std::shared_ptr<Engine::Mesh>& mesh = Current().mesh;
    if (!mesh || mesh->GetTriangleCount() == 0) {
        return Engine::Vector3(0.0F);
    }
    const std::span<const std::uint32_t> indices = mesh->GetIndices();
    const std::span<const Engine::Vector3> positions = mesh->GetPositions();
    const auto triangle =
        static_cast<std::size_t>(random.Range(0, static_cast<int>(mesh->GetTriangleCount()))) * std::size_t{3};
    return RandomPointOnTriangle(positions[indices[triangle]], positions[indices[triangle + 1]],
                                 positions[indices[triangle + 2]], random);
}

Engine::Vector3 NavMeshExtensions::RandomPointOnMap(Engine::Vector3 point, float radius, Engine::Random& random) {
    constexpr int tries = 30;
    constexpr float fallbackDistance = 5.0F;
    for (int i = 0; i < tries; ++i) {
        const Engine::Vector3 candidate = GetRandomPointOnNavMesh(random);
        const Engine::Vector3 away = candidate - point;
        if (glm::dot(away, away) <= radius * radius) {
            return candidate;
        }
    }
    return PointOnMap(RandomPoint(point, radius, random), fallbackDistance);
}

Engine::Vector3 NavMeshExtensions::RandomPoint(Engine::Vector3 point, float radius, Engine::Random& random) {
    const Engine::Vector3 u = random.InsideUnitSphere();
    // With a radius of 10, u = (0.5, −0.2, 0.8) adds 5 to x and −2 to z; u.z goes unused.
    return {point.x + u.x * radius, point.y, point.z + u.y * radius};
}

Engine::Vector3 NavMeshExtensions::PointOnMap(Engine::Vector3 point, float maxDistance) {
    const NavMeshTriangulation& nav = Current().nav;
    std::optional<Engine::Vector3> nearest;
    // Serves both as the limit and as the smallest squared distance so far, so a point exactly at
    // maxDistance counts, and of equally near points the later triangle's wins.
    float best = maxDistance * maxDistance;
    for (std::size_t i = 0; i + 2 < nav.indices.size(); i += 3) {
        const Engine::Vector3 on = ClosestOnTriangle(
            point, nav.vertices[nav.indices[i]], nav.vertices[nav.indices[i + 1]], nav.vertices[nav.indices[i + 2]]);
        const Engine::Vector3 away = on - point;
        if (const float squared = glm::dot(away, away); squared <= best) {
            best = squared;
            nearest = on;
        }
    }
    return nearest.value_or(point);
}

}  // namespace Kestrova::Vortane::Framework
