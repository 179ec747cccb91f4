/*
 * Describes the mesh renderer as a Renderer with one more field, `mesh`.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_assets.h"

namespace Engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

}  // namespace Engine
