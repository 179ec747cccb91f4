#include "toolkit/slicing/mesh_slicer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/errors.h"
#include "engine/scene/transform.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Edge = MeshSlicer::Edge;
using MeshPart = MeshSlicer::MeshPart;
using Triangle = MeshSlicer::Triangle;

/// One side's growing mesh: three entries per triangle, in corner order.
struct PartLists {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
    }
};

/// The working storage of the running slice. It keeps its capacity between slices and is emptied at the start of
/// each, so that a slice that failed leaves nothing to the next.
struct Working {
    const Engine::Transform* transform = nullptr;
    Plane plane;
    std::vector<Edge> edges;
    PartLists left;
    PartLists right;

    PartLists& Of(MeshPart part) { return part == MeshPart::Left ? left : right; }
    void Clear() {
        edges.clear();
        left.Clear();
        right.Clear();
    }
};

Working& GetWorking() {
    static Working working;
    return working;
}

Triangle CreateTriangle(Vector3 v1, Vector3 v2, Vector3 v3, Vector2 uv1, Vector2 uv2, Vector2 uv3) {
    const Vector3 normal = MeshSlicer::ComputeNormal(v1, v2, v3);
    return {v1, v2, v3, normal, normal, normal, uv1, uv2, uv3};
}

void AddTriangle(Working& working, const Triangle& t, MeshPart part) {
    PartLists& lists = working.Of(part);
    lists.vertices.insert(lists.vertices.end(), {t.v1, t.v2, t.v3});
    lists.normals.insert(lists.normals.end(), {t.n1, t.n2, t.n3});
    lists.uv.insert(lists.uv.end(), {t.uv1, t.uv2, t.uv3});
}

bool Before(Vector3 a, Vector3 b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

/// The cut point on the segment from v1 to v2, and its texture coordinate interpolated by where it lies along the
/// segment. The two triangles beside an edge meet it from opposite ends, so the ends are taken in one fixed order:
/// both then find the same point to the bit, which is what joins their segments into one outline.
Vector3 GetIntersectionPointAndUv(const Working& working, Vector3 v1, Vector3 v2, Vector2 uv1, Vector2 uv2,
                                  Vector2& uv) {
    if (Before(v2, v1)) {
        std::swap(v1, v2);
        std::swap(uv1, uv2);
    }
    const Engine::Transform& transform = *working.transform;
    const Vector3 w1 = transform.TransformPoint(v1);
    const Vector3 w2 = transform.TransformPoint(v2);
    const float length = glm::length(w2 - w1);
    const Vector3 direction = Engine::Normalize(w2 - w1);
    const float s = glm::dot(direction, working.plane.normal);
    const float enter =
        Engine::Approximately(s, 0.0F) ? 0.0F : (-glm::dot(w1, working.plane.normal) - working.plane.distance) / s;
    uv = length > 0.0F ? glm::mix(uv1, uv2, std::clamp(enter / length, 0.0F, 1.0F)) : uv1;
    return transform.InverseTransformPoint(w1 + direction * enter);
}

/// Cuts triangle t, whose corners i1 and i2 share a side and i3 is alone: two triangles for the shared side, one
/// for the lone corner, all in the source's winding, and the segment of the cut.
std::array<Triangle, 3> Split(const Working& working, const Triangle& t, int i1, int i2, int i3, Edge& e) {
    const MeshSlicer::Corner a = t[i1];
    const MeshSlicer::Corner b = t[i2];
    const MeshSlicer::Corner c = t[i3];
    Vector2 uvP{0.0F};
    Vector2 uvQ{0.0F};
    const Vector3 p = GetIntersectionPointAndUv(working, b.position, c.position, b.uv, c.uv, uvP);
    const Vector3 q = GetIntersectionPointAndUv(working, c.position, a.position, c.uv, a.uv, uvQ);
    e = {p, q, uvP, uvQ};
    return {CreateTriangle(a.position, b.position, p, a.uv, b.uv, uvP),
            CreateTriangle(a.position, p, q, a.uv, uvP, uvQ), CreateTriangle(p, c.position, q, uvP, c.uv, uvQ)};
}

/// The segments of an outline as one walk, each turned to start where the previous ended, so that the fan's
/// consecutive points follow the outline. Where the walk cannot go on, it starts again at the next segment left.
std::vector<Edge> Chain(std::vector<Edge> edges) {
    std::vector<Edge> chain;
    chain.reserve(edges.size());
    while (!edges.empty()) {
        chain.push_back(edges.front());
        edges.erase(edges.begin());
        for (bool extended = true; extended && !edges.empty();) {
            extended = false;
            const Vector3 end = chain.back().v2;
            for (auto it = edges.begin(); it != edges.end(); ++it) {
                if (it->v1 == end || it->v2 == end) {
                    Edge next = *it;
                    if (next.v1 != end) {
                        std::swap(next.v1, next.v2);
                        std::swap(next.uv1, next.uv2);
                    }
                    chain.push_back(next);
                    edges.erase(it);
                    extended = true;
                    break;
                }
            }
        }
    }
    return chain;
}

/// A fan round the outline's centre, from each point to the next and from the last back to the first. Each part
/// gets the copy of every triangle that faces away from its own side.
void FillInside(Working& working, const std::vector<Vector3>& inter, const std::vector<Vector2>& interUv) {
    const Vector3 centre = MeshSlicer::GetCenterPoint(inter);
    const Vector2 centreUv = interUv.empty() ? Vector2(0.0F) : interUv.front();
    for (std::size_t k = 0; k < inter.size(); ++k) {
        const std::size_t next = (k + 1) % inter.size();
        const Vector3& p = inter[k];
        const Vector3& q = inter[next];
        const Vector3 nf = MeshSlicer::ComputeNormal(p, q, centre);
        const Triangle ta{centre, p, q, nf, nf, nf, centreUv, interUv[k], interUv[next]};
        const Triangle tb{centre, q, p, -nf, -nf, -nf, centreUv, interUv[next], interUv[k]};
        const bool facesPositive = glm::dot(working.transform->TransformVector(nf), working.plane.normal) > 0.0F;
        AddTriangle(working, ta, facesPositive ? MeshPart::Right : MeshPart::Left);
        AddTriangle(working, tb, facesPositive ? MeshPart::Left : MeshPart::Right);
    }
}

void FillInside(Working& working) {
    if (working.edges.empty()) {
        return;
    }
    for (const MeshSlicer::MeshCluster& cluster : MeshSlicer::SplitIntersections(working.edges)) {
        std::vector<Vector3> points;
        std::vector<Vector2> uvs;
        for (const Edge& edge : Chain(cluster.edges)) {
            points.insert(points.end(), {edge.v1, edge.v2});
            uvs.insert(uvs.end(), {edge.uv1, edge.uv2});
        }
        FillInside(working, points, uvs);
    }
    working.edges.clear();
}

std::shared_ptr<Engine::Mesh> ToMesh(PartLists& lists) {
    auto mesh = std::make_shared<Engine::Mesh>();
    std::vector<std::uint32_t> indices(lists.vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint32_t>(i);
    }
    mesh->SetPositions(lists.vertices);
    mesh->SetNormals(lists.normals);
    mesh->SetUvs(0, lists.uv);
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateBounds();
    lists.Clear();
    return mesh;
}

}  // namespace

MeshSlicer::Corner MeshSlicer::Triangle::operator[](int corner) const {
    switch (corner) {
        case 1:
            return {v1, n1, uv1};
        case 2:
            return {v2, n2, uv2};
        case 3:
            return {v3, n3, uv3};
        default:
            return {};
    }
}

Vector3 MeshSlicer::ComputeNormal(Vector3 v1, Vector3 v2, Vector3 v3) {
    return Engine::Normalize(glm::cross(v2 - v1, v3 - v1));
}

Vector3 MeshSlicer::GetCenterPoint(const std::vector<Vector3>& points) {
    if (points.empty()) {
        return Vector3(0.0F);
    }
    const Vector3& first = points.front();
    Vector3 farthest(0.0F);
    float best = 0.0F;
    for (const Vector3& point : points) {
        const float distance = glm::distance(first, point);
        if (distance > best) {
            best = distance;
            farthest = point;
        }
    }
    return first + (farthest - first) * 0.5F;
}

std::vector<MeshSlicer::MeshCluster> MeshSlicer::SplitIntersections(const std::vector<Edge>& edges) {
    std::vector<MeshCluster> clusters;
    if (edges.empty()) {
        return clusters;
    }
    clusters.push_back({{edges.front()}});
    for (std::size_t i = 1; i < edges.size(); ++i) {
        const Edge& edge = edges[i];
        auto found = std::ranges::find_if(clusters, [&edge](const MeshCluster& cluster) {
            return std::ranges::any_of(cluster.edges, [&edge](const Edge& held) { return held == edge; });
        });
        if (found != clusters.end()) {
            found->edges.push_back(edge);
        } else {
            clusters.push_back({{edge}});
        }
    }
    for (int idx = 0; idx < static_cast<int>(clusters.size()); ++idx) {
        for (int j = 0; j < static_cast<int>(clusters.size()); ++j) {
            if (j == idx) {
                continue;
            }
            MeshCluster& g = clusters[static_cast<std::size_t>(idx)];
            const MeshCluster& other = clusters[static_cast<std::size_t>(j)];
            const bool touching = std::ranges::any_of(other.edges, [&g](const Edge& edge) {
                return std::ranges::any_of(g.edges, [&edge](const Edge& held) { return held == edge; });
            });
            if (!touching) {
                continue;
            }
            g.edges.insert(g.edges.end(), other.edges.begin(), other.edges.end());
            clusters.erase(clusters.begin() + j);
            if (j < idx) {
                --idx;
            }
            --j;
        }
    }
    return clusters;
}

std::pair<std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Mesh>> MeshSlicer::SliceMesh(
    const Engine::Mesh& mesh, const Engine::Transform& transform, const Plane& plane) {
    const std::span<const Vector3> vertices = mesh.GetPositions();
    const std::span<const Vector3> normals = mesh.GetNormals();
    const std::span<const Vector2> uv = mesh.GetUvs(0);
    const std::span<const std::uint32_t> triangles = mesh.GetIndices();
    if (normals.size() != vertices.size()) {
        throw Engine::Error(Engine::Format(
            "The mesh \"{0}\" has {1} normals for {2} vertices: a mesh to slice needs one normal per vertex.",
            mesh.GetName(), normals.size(), vertices.size()));
    }
    Working& working = GetWorking();
    working.Clear();
    working.transform = &transform;
    working.plane = plane;
    const auto corner = [&](std::uint32_t index) {
        return Corner{vertices[index], normals[index], uv.size() == vertices.size() ? uv[index] : Vector2(0.0F)};
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Corner c1 = corner(triangles[i]);
        const Corner c2 = corner(triangles[i + 1]);
        const Corner c3 = corner(triangles[i + 2]);
        const Triangle t{c1.position, c2.position, c3.position, c1.normal, c2.normal, c3.normal, c1.uv, c2.uv, c3.uv};
        const bool s1 = plane.GetSide(transform.TransformPoint(t.v1)) > 0.0F;
        const bool s2 = plane.GetSide(transform.TransformPoint(t.v2)) > 0.0F;
        const bool s3 = plane.GetSide(transform.TransformPoint(t.v3)) > 0.0F;
        if (s1 == s2 && s2 == s3) {
            AddTriangle(working, t, s1 ? MeshPart::Left : MeshPart::Right);
            continue;
        }
        // Keep the cyclic order, with the lone corner last.
        const auto [i1, i2, i3] = s1 == s2 ? std::tuple{1, 2, 3} : s2 == s3 ? std::tuple{2, 3, 1} : std::tuple{3, 1, 2};
        const bool shared = std::array{s1, s2, s3}[static_cast<std::size_t>(i1 - 1)];
        Edge edge;
        const std::array<Triangle, 3> parts = Split(working, t, i1, i2, i3, edge);
        const MeshPart sharedPart = shared ? MeshPart::Left : MeshPart::Right;
        const MeshPart lonePart = shared ? MeshPart::Right : MeshPart::Left;
        AddTriangle(working, parts[0], sharedPart);
        AddTriangle(working, parts[1], sharedPart);
        AddTriangle(working, parts[2], lonePart);
        working.edges.push_back(edge);
    }
    FillInside(working);
    std::shared_ptr<Engine::Mesh> left = ToMesh(working.left);
    std::shared_ptr<Engine::Mesh> right = ToMesh(working.right);
    working.transform = nullptr;
    return {std::move(left), std::move(right)};
}

}  // namespace Kestrova::Vortane::Toolkit
