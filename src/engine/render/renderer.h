#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/async/event.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/enabled_list.h"

namespace Engine {

/// What draws a mesh with materials, one per sub-mesh (slot). It knows its box in the world from the moment it
/// exists, whether a camera saw it in the last frame drawn, and the per-slot overrides that it puts over its
/// materials; those stay when a material is swapped.
class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    ~Renderer() override;

    std::span<const std::shared_ptr<const Material>> GetMaterials() const { return materials; }
    /// The whole list; slots beyond the mesh's sub-meshes are not drawn.
    void SetMaterials(std::vector<std::shared_ptr<const Material>> list) { materials = std::move(list); }
    /// The first material, or null.
    std::shared_ptr<const Material> GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    /// Adds slots up to `slot` where there are fewer.
    void SetMaterial(int slot, std::shared_ptr<const Material> material);

    /// Copies the block over the material of `slot`; its values win over the material's until cleared.
    void SetPropertyBlock(const PropertyBlock& block, int slot = 0);
    /// The overrides of `slot`; an empty block where none were set.
    const PropertyBlock& GetPropertyBlock(int slot = 0) const;
    void ClearPropertyBlocks() { blocks.clear(); }

    /// The box around what it draws, in the world, as its transforms stand now.
    Bounds GetBounds() const;
    /// The same box in its own space (its root bone's, for a skinned renderer).
    virtual Bounds GetLocalBounds() const = 0;
    /// The mesh it draws; null draws nothing.
    virtual std::shared_ptr<Mesh> GetSharedMesh() const = 0;

    /// Whether a camera drew it in the last frame that was drawn.
    bool IsVisible() const { return visible; }
    /// Raised after the frame in which a camera first draws it after a frame without.
    Event<> BecameVisible;

    /// While set, it is drawn by no camera and casts no shadow, yet stays enabled.
    bool forceRenderingOff = false;
    bool castShadows = true;
    bool receiveShadows = true;
    /// A coarser copy of the mesh (on the same skin, for a skinned renderer), which the sun's shadow pass draws in
    /// its place, with the first material; without one it draws the mesh.
    std::shared_ptr<Mesh> shadowMesh;

    /// The enabled renderers on active objects, in the order in which they were enabled.
    static std::span<Renderer* const> GetActive();

    /// For the frame's drawing: a camera drew it in the frame being drawn.
    void MarkSeen() { seen = true; }
    /// At the end of a frame drawn: takes what the cameras saw and raises BecameVisible.
    void FinishFrame();

protected:
    void Enabled() override;
    void Disabled() override;
    /// The placement of its local space in the world.
    virtual const Matrix4& GetLocalToWorld() const;

private:
    std::vector<std::shared_ptr<const Material>> materials;
    std::vector<PropertyBlock> blocks;
    EnabledSlot activeSlot;
    bool seen = false;
    bool visible = false;
};

}  // namespace Engine
