#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace Engine {
class Mesh;
}

namespace Kestrova::Vortane::Framework {

/// A walkable surface as triangles, with the area of each triangle.
struct NavMeshTriangulation {
    std::vector<Engine::Vector3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<int> areas;
};

/// Random and nearest points on the walkable surface that was last calculated. The engine keeps no navigation mesh of
/// its own, so the surface is the triangulation given to CalculateMesh, such as a level's ground. Nothing in the game
/// calls these yet.
class NavMeshExtensions {
public:
    /// Keeps the triangulation and builds a mesh of its triangles; throws Error for an index past the vertices or a
    /// count of indices that is not a multiple of 3.
    static void CalculateMesh(NavMeshTriangulation triangulation);
    static const NavMeshTriangulation& GetNav();
    /// Null until CalculateMesh has run.
    static std::shared_ptr<const Engine::Mesh> GetMesh();

    /// A point on a random triangle of the mesh (the triangle drawn uniformly, whatever its size); the zero vector
    /// when there is no mesh or it has no triangles.
    static Engine::Vector3 GetRandomPointOnNavMesh(Engine::Random& random);
    /// The first of up to 30 random points of the mesh within `radius` of `point`; after 30 misses, the surface's
    /// point within 5 metres nearest to RandomPoint(point, radius), or that point itself.
    static Engine::Vector3 RandomPointOnMap(Engine::Vector3 point, float radius, Engine::Random& random);
    /// A random point within `radius` of `point` at its height: the x and y of a random point of the unit ball, scaled
    /// by `radius`, added to x and z.
    static Engine::Vector3 RandomPoint(Engine::Vector3 point, float radius, Engine::Random& random);
    /// The surface's point nearest to `point` within `maxDistance`, of any area; `point` itself when none is that
    /// near.
    static Engine::Vector3 PointOnMap(Engine::Vector3 point, float maxDistance);

    /// A uniform point of the triangle: a point of the parallelogram on AB and BC, folded back through the midpoint
    /// of AC when it falls outside the triangle as seen from above. A triangle without area from above is not folded.
    static Engine::Vector3 RandomPointOnTriangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                                                 Engine::Random& random);
};

}  // namespace Kestrova::Vortane::Framework
