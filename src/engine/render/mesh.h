#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

/// Up to four bones that move a vertex, with weights that add up to 1.
struct BoneWeights {
    std::array<std::uint16_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// Offsets of every vertex at full weight (100), for a face or a breath.
struct BlendShape {
    std::string name;
    std::vector<Vector3> positions;
    /// Empty, or one offset per vertex.
    std::vector<Vector3> normals;
};

/// A bone of the skeleton that a skinned mesh was modelled on: its name, its parent (an index into the same list, -1
/// for a root) and its local placement at rest.
struct MeshBone {
    std::string name;
    int parent = -1;
    Vector3 position{0.0F};
    Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 scale{1.0F};
};

/// Triangles of one material slot: a range of the mesh's indices.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

namespace Detail {
/// A number that no other mesh has: a copy draws a new one, so that caches never mistake it for its original.
class MeshId {
public:
    MeshId() : value(Next()) {}
    MeshId(const MeshId&) : value(Next()) {}
    MeshId& operator=(const MeshId&) {
        value = Next();
        return *this;
    }
    std::uint64_t Get() const { return value; }

private:
    static std::uint64_t Next();
    std::uint64_t value;
};
}  // namespace Detail

/// Vertices and triangles, shared by every renderer that shows it; writing it changes all of them. Front faces wind
/// clockwise as seen from the front, so that a face's normal is cross(b - a, c - a). Vertex colours tint the surface
/// (rgb) and carry baked occlusion (alpha, which darkens only the light that comes from around: sky and rim).
class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    std::size_t GetVertexCount() const { return positions.size(); }
    std::span<const Vector3> GetPositions() const { return positions; }
    /// Changing the number of vertices drops the other vertex streams that no longer fit, and the blend shapes.
    void SetPositions(std::vector<Vector3> values);
    std::span<const Vector3> GetNormals() const { return normals; }
    void SetNormals(std::vector<Vector3> values);
    /// Empty means white with no occlusion.
    std::span<const Color> GetColors() const { return colors; }
    void SetColors(std::vector<Color> values);
    /// Channels 0 and 1; empty where the mesh has none.
    std::span<const Vector2> GetUvs(int channel = 0) const;
    void SetUvs(int channel, std::vector<Vector2> values);
    std::span<const BoneWeights> GetBoneWeights() const { return boneWeights; }
    void SetBoneWeights(std::vector<BoneWeights> values);
    /// The inverse of each bone's world placement in the pose that the mesh was modelled in.
    std::span<const Matrix4> GetBindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<Matrix4> values);
    /// The bones, in the order of the bind poses; empty where the mesh does not say.
    std::span<const MeshBone> GetBones() const { return bones; }
    void SetBones(std::vector<MeshBone> values) { bones = std::move(values); }

    /// Every sub-mesh's indices, one after another.
    std::span<const std::uint32_t> GetIndices() const { return indices; }
    /// The triangles of one sub-mesh.
    std::span<const std::uint32_t> GetIndices(int subMesh) const;
    /// Replaces one sub-mesh's triangles, adding sub-meshes up to it. Throws Error for an index past the vertices or a
    /// count that is not a multiple of 3.
    void SetIndices(std::vector<std::uint32_t> values, int subMesh = 0);
    int GetSubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return subMeshes.at(static_cast<std::size_t>(index)); }
    std::size_t GetTriangleCount() const { return indices.size() / 3; }

    int GetBlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    const BlendShape& GetBlendShape(int index) const { return blendShapes.at(static_cast<std::size_t>(index)); }
    /// -1 when there is none of that name.
    int FindBlendShape(std::string_view shapeName) const;
    /// Throws Error unless it has an offset for every vertex.
    void AddBlendShape(BlendShape shape);

    /// Smooth normals from the triangles, weighted by their angles.
    void RecalculateNormals();
    void RecalculateBounds();
    /// The box around the positions, in the mesh's own space.
    const Bounds& GetBounds() const { return bounds; }

    /// Counts up on every write, so that copies on the graphics card can tell that they are stale.
    std::uint64_t GetVersion() const { return version; }
    /// Unique in the process, so that caches can key on it.
    std::uint64_t GetId() const { return id.Get(); }

    /// Appends another mesh's vertices and triangles, moved by `placement`, into sub-mesh `subMesh`. The second uvs,
    /// the bone weights and the blend shapes go, since a merged mesh cannot keep them.
    void Append(const Mesh& other, const Matrix4& placement, int subMesh = 0);

private:
    void Touch() { ++version; }

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::array<std::vector<Vector2>, 2> uvs;
    std::vector<BoneWeights> boneWeights;
    std::vector<Matrix4> bindPoses;
    std::vector<MeshBone> bones;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
    std::uint64_t version = 1;
    Detail::MeshId id;
};

}  // namespace Engine
