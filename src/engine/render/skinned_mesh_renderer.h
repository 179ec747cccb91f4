#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

class Transform;

/// Draws a mesh bent by bones and blend shapes. Each bone is a transform, in the order of the mesh's bind poses;
/// without bones the mesh follows the object and only its blend shapes move it. Where `bones` is left empty and the
/// mesh names its bones, they are found by name at `rootBone` and below when the renderer is created, and those that
/// are missing are made, each under its parent; every bone then takes its rest placement from the mesh, so that a
/// template need only name the bones that carry something (colliders, anchors).
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    std::shared_ptr<Mesh> GetSharedMesh() const override { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value);
    /// The mesh's box around the root bone (or the object without one), which the pose is assumed to stay near.
    Bounds GetLocalBounds() const override;

    std::span<const Ref<Transform>> GetBones() const { return bones; }
    /// Finds or makes the mesh's bones under `rootBone`, as on creation; nothing without a root bone or bone names.
    void BindBonesByName();
    void SetBones(std::vector<Ref<Transform>> list) { bones = std::move(list); }
    Ref<Transform> rootBone;

    /// 0 to 100, where 100 is the full shape; 0 for a shape that the mesh lacks.
    float GetBlendShapeWeight(int index) const;
    /// Harmless for a shape that the mesh lacks.
    void SetBlendShapeWeight(int index, float weight);

    /// The pose as it would be drawn now, in the renderer's own space, written into `target` with the mesh's
    /// triangles, colours and uvs: a static copy of a moment.
    void BakeMesh(Mesh& target) const;

    /// The posed positions and normals in the object's space, for drawing. False when nothing bends the mesh, which
    /// is then drawn as it is.
    bool Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

    /// The shadow mesh posed as the mesh is, bones only. False without a shadow mesh on the skin.
    bool DeformShadow(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;
    /// As BakeMesh, for the shadow mesh; an empty mesh without one.
    void BakeShadowMesh(Mesh& target) const;

protected:
    void Created() override;
    const Matrix4& GetLocalToWorld() const override;

private:
    /// Blend shapes in the mesh's space, then the bones, into the object's space.
    void Pose(const Mesh& source, std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;
    void Bake(const Mesh& source, Mesh& target) const;
    bool HasSkin() const;
    bool HasSkin(const Mesh& source) const;

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    std::vector<float> blendShapeWeights;
};

}  // namespace Engine
