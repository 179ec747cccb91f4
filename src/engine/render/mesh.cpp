/*
 * Keeps a mesh's streams consistent while they are written. The positions decide the vertex count:
 * the setters empty any per-vertex stream of another length, and SetIndices checks against that
 * count, so positions go in first. The triangles of all sub-meshes lie in one list that the
 * sub-mesh ranges cut without gaps. Writes here end in Touch, directly or through another method,
 * which raises the version that caches compare.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/core/errors.h"

namespace Engine {
namespace {

std::atomic<std::uint64_t> lastMeshId{0};

// Empties a stream of the wrong length instead of padding it: 8 normals for 10 positions leave no
// normals.
template <class T>
void FitTo(std::vector<T>& values, std::size_t count) {
    if (values.size() != count) {
        values.clear();
    }
}

}  // namespace

// The atomic increment hands each caller its own result, even across threads. The first id is 1,
// so 0 is not given out.
std::uint64_t Detail::MeshId::Next() {
    return ++lastMeshId;
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)) {}

// An equal vertex count keeps the other streams, so normals still describe the old shape until
// they are set or recalculated.
void Mesh::SetPositions(std::vector<Vector3> values) {
    positions = std::move(values);
    const std::size_t count = positions.size();
    FitTo(normals, count);
    FitTo(colors, count);
    FitTo(uvs[0], count);
    FitTo(uvs[1], count);
    FitTo(boneWeights, count);
    // Checking the positions is enough, since AddBlendShape admits only normals that are empty or
    // just as many.
    std::erase_if(blendShapes, [count](const BlendShape& shape) { return shape.positions.size() != count; });
    RecalculateBounds();
}

// A wrong count is not an error here: it leaves the mesh without normals.
void Mesh::SetNormals(std::vector<Vector3> values) {
    normals = std::move(values);
    FitTo(normals, positions.size());
    Touch();
}

void Mesh::SetColors(std::vector<Color> values) {
    colors = std::move(values);
    FitTo(colors, positions.size());
    Touch();
}

// A negative channel becomes a huge number in the cast, so at() throws for it just as for 2.
std::span<const Vector2> Mesh::GetUvs(int channel) const {
    return uvs.at(static_cast<std::size_t>(channel));
}

void Mesh::SetUvs(int channel, std::vector<Vector2> values) {
    if (channel < 0 || channel > 1) {
        throw Error(Format("The mesh \"{0}\" has texture coordinate channels 0 and 1, not {1}.", name, channel));
    }
    auto& target = uvs[static_cast<std::size_t>(channel)];
    target = std::move(values);
    FitTo(target, positions.size());
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeights> values) {
    boneWeights = std::move(values);
    FitTo(boneWeights, positions.size());
    Touch();
}

// Bind poses count bones, not vertices, so they are not fitted to the positions.
void Mesh::SetBindPoses(std::vector<Matrix4> values) {
    bindPoses = std::move(values);
    Touch();
}

std::span<const std::uint32_t> Mesh::GetIndices(int subMesh) const {
    const SubMesh& range = GetSubMesh(subMesh);
    return std::span(indices).subspan(range.indexStart, range.indexCount);
}

// All checks come before the first write, so a rejected list leaves the mesh as it was.
void Mesh::SetIndices(std::vector<std::uint32_t> values, int subMesh) {
    if (subMesh < 0) {
        throw Error(Format("The mesh \"{0}\" has no sub-mesh {1}.", name, subMesh));
    }
    if (values.size() % 3 != 0) {
        throw Error(
            Format("The mesh \"{0}\" was given {1} indices; triangles need a multiple of 3.", name, values.size()));
    }
    for (const std::uint32_t index : values) {
        if (index >= positions.size()) {
            throw Error(Format("The mesh \"{0}\" was given index {1}, but has {2} vertices: set the positions first.",
                               name, index, positions.size()));
        }
    }
    const auto slot = static_cast<std::size_t>(subMesh);
    if (subMeshes.size() <= slot) {
        // New sub-meshes start as empty ranges at the end of the list. With one sub-mesh of 6
        // indices, writing sub-mesh 2 first makes 1 and 2 both {6, 0}.
        subMeshes.resize(slot + 1, SubMesh{static_cast<std::uint32_t>(indices.size()), 0});
    }
    // Rebuilds the one list with this range replaced, keeping the others in order.
    std::vector<std::uint32_t> joined;
    joined.reserve(indices.size() - subMeshes[slot].indexCount + values.size());
    for (std::size_t i = 0; i < subMeshes.size(); ++i) {
        const auto start = static_cast<std::uint32_t>(joined.size());
        if (i == slot) {
            joined.insert(joined.end(), values.begin(), values.end());
        } else {
            const SubMesh& range = subMeshes[i];
            joined.insert(joined.end(), indices.begin() + range.indexStart,
                          indices.begin() + range.indexStart + range.indexCount);
        }
        // Only this range is overwritten, after its indices were copied; later ranges still point
        // into the old list. Replacing the first of {0, 6} and {6, 3} by 3 indices gives {0, 3}
        // and {3, 3}.
        subMeshes[i] = {start, static_cast<std::uint32_t>(joined.size()) - start};
    }
    indices = std::move(joined);
    Touch();
}

// Names may repeat, and then the first shape added wins.
int Mesh::FindBlendShape(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::AddBlendShape(BlendShape shape) {
    if (shape.positions.size() != positions.size() ||
        (!shape.normals.empty() && shape.normals.size() != positions.size())) {
        throw Error(Format("The blend shape \"{0}\" of the mesh \"{1}\" needs an offset for each of its {2} vertices.",
                           shape.name, name, positions.size()));
    }
    blendShapes.push_back(std::move(shape));
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(positions.size(), Vector3(0.0F));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t corners[3] = {indices[i], indices[i + 1], indices[i + 2]};
        // Normalizing removes the triangle's area, so that the corner angle alone weighs it. A
        // square corner counts 90 degrees whether one triangle fills it or two of 45 do.
        const Vector3 face = Normalize(
            glm::cross(positions[corners[1]] - positions[corners[0]], positions[corners[2]] - positions[corners[0]]));
        for (int c = 0; c < 3; ++c) {
            const Vector3 at = positions[corners[c]];
            const Vector3 a = Normalize(positions[corners[(c + 1) % 3]] - at);
            const Vector3 b = Normalize(positions[corners[(c + 2) % 3]] - at);
            // Rounding can push the dot product just past 1, where acos gives NaN.
            const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0F, 1.0F));
            sums[corners[c]] += face * angle;
        }
    }
    for (Vector3& sum : sums) {
        sum = Normalize(sum);
    }
    normals = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
    } else {
        // Starting from a vertex rather than zero keeps the origin out of the box of a mesh that
        // lies elsewhere.
        Vector3 min = positions.front();
        Vector3 max = min;
        for (const Vector3& p : positions) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        bounds = Bounds::FromMinMax(min, max);
    }
    Touch();
}

// Builds the merged streams in copies and writes the members only at the end, so `other` may be
// this very mesh.
void Mesh::Append(const Mesh& other, const Matrix4& placement, int subMesh) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0), normalized later.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    const bool hadColors = !colors.empty() || base == 0;
    std::vector<Vector3> newPositions = positions;
    std::vector<Vector3> newNormals = normals;
    std::vector<Color> newColors = colors;
    std::vector<Vector2> newUvs = uvs[0];
    // Vertices without a stream get its default, so that the appended values line up with their
    // positions.
    if (newNormals.size() != base) {
        newNormals.assign(base, Vector3Up());
    }
    if (newColors.size() != base) {
        newColors.assign(base, Color::White());
    }
    if (newUvs.size() != base) {
        newUvs.assign(base, Vector2(0.0F));
    }
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        newPositions.emplace_back(placement * Vector4(other.positions[i], 1.0F));
        newNormals.push_back(other.normals.empty() ? Vector3Up() : Normalize(turn * other.normals[i]));
        newColors.push_back(other.colors.empty() ? Color::White() : other.colors[i]);
        newUvs.push_back(other.uvs[0].empty() ? Vector2(0.0F) : other.uvs[0][i]);
    }
    const bool keepColors = hadColors || !other.colors.empty();
    std::vector<std::uint32_t> added;
    // SetIndices replaces a whole sub-mesh, so its present triangles are put in front of the new
    // ones.
    if (subMesh < GetSubMeshCount()) {
        const auto existing = GetIndices(subMesh);
        added.assign(existing.begin(), existing.end());
    }
    // A mirroring placement would turn the faces inside out, so it swaps their winding back.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0F;
    // Walks all of the other mesh's sub-meshes, which end up together in this one.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        added.push_back(base + other.indices[i]);
        added.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        added.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    // Must precede the streams below, which it would empty for their old length, and SetIndices,
    // which checks against the new count.
    SetPositions(std::move(newPositions));
    normals = std::move(newNormals);
    if (keepColors) {
        colors = std::move(newColors);
    }
    uvs[0] = std::move(newUvs);
    SetIndices(std::move(added), subMesh);
}

}  // namespace Engine
