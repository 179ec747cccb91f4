/*
 * Keeps the shared list of enabled renderers and each one's materials, per-slot overrides and
 * visibility. Cameras mark a renderer as seen while drawing; FinishFrame then turns the mark into
 * the visible state and clears it for the next frame.
 */
#include "engine/render/renderer.h"

#include "engine/assets/settings_asset.h"
#include "engine/render/render_assets.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

EnabledList<Renderer>& ActiveList() {
    static EnabledList<Renderer> list;
    return list;
}

const PropertyBlock& EmptyBlock() {
    static const PropertyBlock empty;
    return empty;
}

}  // namespace

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("shadowMesh", &Renderer::shadowMesh)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("forceRenderingOff", &Renderer::forceRenderingOff);
}

// The active list holds raw pointers, so the renderer must leave it before it dies. In a
// destructor this calls Renderer's own Disabled, not an override.
Renderer::~Renderer() {
    Disabled();
}

// A negative slot is taken as 0. Slots added on the way hold null: setting slot 2 on an empty list
// leaves 0 and 1 null.
void Renderer::SetMaterial(int slot, std::shared_ptr<const Material> material) {
    const auto index = static_cast<std::size_t>(std::max(slot, 0));
    if (materials.size() <= index) {
        materials.resize(index + 1);
    }
    materials[index] = std::move(material);
}

void Renderer::SetPropertyBlock(const PropertyBlock& block, int slot) {
    const auto index = static_cast<std::size_t>(std::max(slot, 0));
    if (blocks.size() <= index) {
        blocks.resize(index + 1);
    }
    blocks[index] = block;
}

// The reference may dangle once blocks are added or cleared.
const PropertyBlock& Renderer::GetPropertyBlock(int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    return slot >= 0 && index < blocks.size() ? blocks[index] : EmptyBlock();
}

Bounds Renderer::GetBounds() const {
    const Bounds local = GetLocalBounds();
    const Matrix4& matrix = GetLocalToWorld();
    // The box of a turned box: each axis of the matrix adds its share of the extents.
    const Vector3 centre(matrix * Vector4(local.centre, 1.0F));
    Vector3 extents(0.0F);
    // Extents (2, 1, 1) turned 90 degrees about y become (1, 1, 2). The absolute values keep the
    // shares of different axes from cancelling.
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(Vector3(matrix[axis])) * local.extents[axis];
    }
    return {centre, extents};
}

const Matrix4& Renderer::GetLocalToWorld() const {
    return GetTransform().GetLocalToWorld();
}

std::span<Renderer* const> Renderer::GetActive() {
    return ActiveList().Get();
}

void Renderer::FinishFrame() {
    // Must be worked out before the next two lines overwrite both flags.
    const bool became = seen && !visible;
    visible = seen;
    seen = false;
    // Raised last, so that handlers already find IsVisible true.
    if (became) {
        BecameVisible.Raise();
    }
}

void Renderer::Enabled() {
    ActiveList().Add(*this, activeSlot);
}

void Renderer::Disabled() {
    ActiveList().Remove(activeSlot, &Renderer::activeSlot);
    // With both flags cleared, being seen after enabling again raises BecameVisible anew.
    visible = false;
    seen = false;
}

}  // namespace Engine
