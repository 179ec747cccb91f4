/*
 * Binds a mesh to a list of bone transforms and bends its vertices by blend shapes and then by
 * bones. The bone list, the mesh's bind poses and the bone indices of the vertices share one
 * order, and every step here relies on it. Drawing, shadows and baking run through the same posing
 * routine, which reads the transforms as they stand at the call and caches nothing. Bounds and the
 * matrix that places them both switch to the root bone once the mesh has a skin, so they must
 * change together.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/render_assets.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

void SkinnedMeshRenderer::Created() {
    // A list that is already filled is kept as it is, and its bones are not moved to their rest
    // placement.
    if (bones.empty()) {
        BindBonesByName();
    }
}

namespace {

// Searches depth first and tests the object itself before its children, so the root bone can match
// too. Where a name occurs twice, the first in child order wins.
Object* FindDescendant(Object& object, std::string_view name) {
    if (object.GetName() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        if (Object* found = FindDescendant(object.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Adds exactly one entry per mesh bone, in the mesh's order, so that entry i belongs to bind pose
// i. With the parents -1, 0 and 1, the third bone is reached when two are bound, and its parent 1
// resolves to the second. An early return leaves the present list untouched.
void SkinnedMeshRenderer::BindBonesByName() {
    Transform* root = rootBone.Get();
    if (!mesh || root == nullptr || mesh->GetBones().empty()) {
        return;
    }
    const auto meshBones = mesh->GetBones();
    std::vector<Ref<Transform>> bound;
    for (const MeshBone& bone : meshBones) {
        // A missing bone is made under its parent, which a skin lists first, or beside the root bone for a root.
        Object* parent = bone.parent >= 0 && static_cast<std::size_t>(bone.parent) < bound.size() &&
                                 bound[static_cast<std::size_t>(bone.parent)].Get() != nullptr
                             ? &bound[static_cast<std::size_t>(bone.parent)]->GetObject()
                             : root->GetObject().GetParent();
        Object* found = FindDescendant(root->GetObject(), bone.name);
        if (found == nullptr) {
            // A root bone without a parent of its own takes the new bone as a child instead, so it
            // does not end up outside the model.
            found = &CreateObject(bone.name, parent != nullptr ? parent : &root->GetObject());
        }
        Transform& transform = found->GetTransform();
        // Bones that were found are reset as well as those just made. The values are local, so
        // they count from whatever parent the bone has in the scene.
        transform.SetLocalPosition(bone.position);
        transform.SetLocalRotation(bone.rotation);
        transform.SetLocalScale(bone.scale);
        bound.emplace_back(transform);
    }
    bones = std::move(bound);
}

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
}

Bounds SkinnedMeshRenderer::GetLocalBounds() const {
    if (!mesh) {
        return {};
    }
    if (!HasSkin()) {
        return mesh->GetBounds();
    }
    // The bind pose puts the mesh in the model's space; seen from the root bone it sits where that bone was bound,
    // so the box rides with the root bone wherever the pose or a ragdoll takes it. A root bone that drives no
    // vertices has no bind pose: the box then stays where the mesh lies on its own object.
    const Bounds& bounds = mesh->GetBounds();
    const Transform* root = rootBone.Get();
    if (root == nullptr) {
        return bounds;
    }
    const auto poses = mesh->GetBindPoses();
    // Stands in when the root bone is not among the skin's bones: from the object's space to the
    // world, then into the root bone. The loop below replaces it with the bind pose if there is
    // one.
    Matrix4 modelToRoot = root->GetWorldToLocal() * GetTransform().GetLocalToWorld();
    for (std::size_t b = 0; b < bones.size() && b < poses.size(); ++b) {
        if (bones[b].Get() == root) {
            modelToRoot = poses[b];
            break;
        }
    }
    // Sums the absolute matrix columns, each scaled by its half size, which gives the box that
    // encloses the turned box. A quarter turn about z makes half sizes of 1, 2 and 3 into 2, 1 and
    // 3.
    Vector3 extents(0.0F);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(Vector3(modelToRoot[axis])) * bounds.extents[axis];
    }
    return {Vector3(modelToRoot * Vector4(bounds.centre, 1.0F)), extents};
}

// Has to pick the same space as GetLocalBounds: the root bone for a skin that has one, the object
// otherwise.
const Matrix4& SkinnedMeshRenderer::GetLocalToWorld() const {
    if (HasSkin()) {
        if (const Transform* root = rootBone.Get()) {
            return root->GetLocalToWorld();
        }
    }
    return GetTransform().GetLocalToWorld();
}

// The list may be shorter than the mesh's shapes, since it grows only as far as the highest index
// set; what lies past its end reads as 0.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return index >= 0 && at < blendShapeWeights.size() ? blendShapeWeights[at] : 0.0F;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || !mesh || index >= mesh->GetBlendShapeCount()) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (blendShapeWeights.size() <= at) {
        // Setting shape 3 in an empty list makes four entries, the first three at 0.
        blendShapeWeights.resize(at + 1, 0.0F);
    }
    blendShapeWeights[at] = weight;
}

bool SkinnedMeshRenderer::HasSkin() const {
    return mesh && HasSkin(*mesh);
}

// Pose reads one set of weights per vertex without checking again, so the counts must match here
// first.
bool SkinnedMeshRenderer::HasSkin(const Mesh& source) const {
    return !bones.empty() && source.GetBoneWeights().size() == source.GetVertexCount() &&
           !source.GetBindPoses().empty();
}

bool SkinnedMeshRenderer::DeformShadow(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    // The shadow mesh is moved by the same bone list, so its bind poses must follow the same order
    // as the mesh's.
    if (!shadowMesh || !HasSkin(*shadowMesh)) {
        return false;
    }
    Pose(*shadowMesh, positions, normals);
    return true;
}

void SkinnedMeshRenderer::Pose(const Mesh& source, std::vector<Vector3>& positions,
                               std::vector<Vector3>& normals) const {
    const auto sourcePositions = source.GetPositions();
    const auto sourceNormals = source.GetNormals();
    positions.assign(sourcePositions.begin(), sourcePositions.end());
    if (sourceNormals.empty()) {
        // Without normals in the source each vertex gets one pointing up, because the loops below
        // index normals alongside positions.
        normals.assign(positions.size(), Vector3Up());
    } else {
        normals.assign(sourceNormals.begin(), sourceNormals.end());
    }
    for (int shape = 0; shape < source.GetBlendShapeCount(); ++shape) {
        // A weight of 50 adds half of the shape's offsets. Offsets of several shapes add up, so
        // their order does not matter.
        const float weight = GetBlendShapeWeight(shape) / 100.0F;
        if (weight == 0.0F) {
            continue;
        }
        const BlendShape& blend = source.GetBlendShape(shape);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            positions[i] += blend.positions[i] * weight;
        }
        if (!blend.normals.empty()) {
            for (std::size_t i = 0; i < normals.size(); ++i) {
                normals[i] += blend.normals[i] * weight;
            }
        }
    }
    // Without a skin the vertices stay in the mesh's space, which then counts as the object's own.
    if (!HasSkin(source)) {
        return;
    }
    const auto poses = source.GetBindPoses();
    std::vector<Matrix4> skin(poses.size(), Matrix4(1.0F));
    const Matrix4 toLocal = GetTransform().GetWorldToLocal();
    for (std::size_t b = 0; b < skin.size(); ++b) {
        const Transform* bone = b < bones.size() ? bones[b].Get() : nullptr;
        // Read from right to left: the bind pose takes a vertex from the mesh into the bone's
        // space, the bone carries it to where it is now in the world, and the last step brings it
        // back into the object's space. Working this out once per bone spares the vertex loop two
        // products per influence.
        skin[b] = toLocal * (bone != nullptr ? bone->GetLocalToWorld() : GetTransform().GetLocalToWorld()) * poses[b];
    }
    const auto weights = source.GetBoneWeights();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const BoneWeights& vertex = weights[i];
        // Blends the matrices, not the positions: weights of 0.75 on a bone at rest and 0.25 on
        // one moved by 4 shift the vertex by 1. The weights are expected to add up to 1, as
        // nothing here divides by their sum.
        Matrix4 blended(0.0F);
        for (int k = 0; k < 4; ++k) {
            if (vertex.weights[k] > 0.0F && vertex.bones[k] < skin.size()) {
                blended += skin[vertex.bones[k]] * vertex.weights[k];
            }
        }
        positions[i] = Vector3(blended * Vector4(positions[i], 1.0F));
        // The 3 by 3 part leaves out the translation, which must not affect a direction. The
        // result need not have length 1; Bake normalises it, while Deform hands it on as it is.
        normals[i] = glm::mat3(blended) * normals[i];
    }
}

bool SkinnedMeshRenderer::Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    if (!mesh) {
        return false;
    }
    // Any weight other than 0 counts as bending, even without bones. On false the vectors are left
    // untouched, so the caller must not read a pose from them.
    const bool bent = HasSkin() || std::ranges::any_of(blendShapeWeights, [](float w) { return w != 0.0F; });
    if (!bent) {
        return false;
    }
    Pose(*mesh, positions, normals);
    return true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
    if (!mesh) {
        // The target loses its old content but keeps its name.
        target = Mesh(target.GetName());
        return;
    }
    Bake(*mesh, target);
}

void SkinnedMeshRenderer::BakeShadowMesh(Mesh& target) const {
    if (!shadowMesh) {
        target = Mesh(target.GetName());
        return;
    }
    Bake(*shadowMesh, target);
}

// Fills a separate mesh and moves it into the target last, so the source is read to the end before
// the target changes. The target's own name wins over the source's. No bone weights or bind poses
// are copied, since the pose is already in the positions.
void SkinnedMeshRenderer::Bake(const Mesh& source, Mesh& target) const {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    Pose(source, positions, normals);
    for (Vector3& normal : normals) {
        normal = Normalize(normal);
    }
    Mesh baked(target.GetName().empty() ? source.GetName() : target.GetName());
    baked.SetPositions(std::move(positions));
    baked.SetNormals(std::move(normals));
    baked.SetColors(std::vector<Color>(source.GetColors().begin(), source.GetColors().end()));
    for (int channel = 0; channel < 2; ++channel) {
        baked.SetUvs(channel, std::vector<Vector2>(source.GetUvs(channel).begin(), source.GetUvs(channel).end()));
    }
    for (int subMesh = 0; subMesh < source.GetSubMeshCount(); ++subMesh) {
        baked.SetIndices(
            std::vector<std::uint32_t>(source.GetIndices(subMesh).begin(), source.GetIndices(subMesh).end()), subMesh);
    }
    target = std::move(baked);
}

}  // namespace Engine
