#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// A plane in world space: the points p with dot(normal, p) + distance = 0. A point lies on its positive side when
/// that sum is above 0; a point on the plane counts as negative.
struct Plane {
    Engine::Vector3 normal{0.0F, 1.0F, 0.0F};
    float distance = 0.0F;

    float GetSide(Engine::Vector3 point) const { return glm::dot(normal, point) + distance; }
};

/// Cuts a triangle mesh in two along a plane into two new meshes, one per side, each closed over the cut with a
/// cap. Cut triangles are flat-shaded; the others keep their normals. The outputs share no vertices. One slice at
/// a time, on the main thread: the working storage is shared.
class MeshSlicer {
public:
    enum class MeshPart : std::uint8_t {
        /// The positive side.
        Left = 0,
        /// The negative side.
        Right = 1,
    };

    /// One corner of a triangle: position and normal in the mesh's space, and texture coordinate.
    struct Corner {
        Engine::Vector3 position{0.0F};
        Engine::Vector3 normal{0.0F};
        Engine::Vector2 uv{0.0F};
    };

    struct Triangle {
        Engine::Vector3 v1{0.0F}, v2{0.0F}, v3{0.0F};
        Engine::Vector3 n1{0.0F}, n2{0.0F}, n3{0.0F};
        Engine::Vector2 uv1{0.0F}, uv2{0.0F}, uv3{0.0F};

        /// Corner 1, 2 or 3; any other number gives zeros.
        Corner operator[](int corner) const;
    };

    /// A segment of the cut. Two edges are equal when they touch: when an endpoint of one equals (exactly) an
    /// endpoint of the other; the texture coordinates take no part, and the relation is not transitive.
    struct Edge {
        Engine::Vector3 v1{0.0F}, v2{0.0F};
        Engine::Vector2 uv1{0.0F}, uv2{0.0F};

        bool Touches(const Edge& other) const {
            return v1 == other.v1 || v1 == other.v2 || v2 == other.v1 || v2 == other.v2;
        }
        friend bool operator==(const Edge& a, const Edge& b) { return a.Touches(b); }
    };

    /// Segments of the cut connected through shared endpoints: one outline, or part of one.
    struct MeshCluster {
        std::vector<Edge> edges;
    };

    /// Gives (left, right) in the mesh's own space; `transform` places the mesh in the world. The mesh needs one
    /// normal per vertex (Error otherwise, before any work); without texture coordinates every corner gets (0, 0).
    /// A plane that misses the mesh gives one mesh with every triangle and one empty mesh.
    static std::pair<std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Mesh>> SliceMesh(
        const Engine::Mesh& mesh, const Engine::Transform& transform, const Plane& plane);

    /// The cut segments grouped into outlines.
    static std::vector<MeshCluster> SplitIntersections(const std::vector<Edge>& edges);
    /// The midpoint between the first point and the point farthest from it; zero for no points.
    static Engine::Vector3 GetCenterPoint(const std::vector<Engine::Vector3>& points);
    /// The unit normal of cross(v2 - v1, v3 - v1), or zero for a triangle without area.
    static Engine::Vector3 ComputeNormal(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3);
};

}  // namespace Kestrova::Vortane::Toolkit
