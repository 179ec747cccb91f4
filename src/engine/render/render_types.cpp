/*
 * Registers the renderer's components and assets with a type registry in one chain; a new type
 * that data should be able to name through this function needs its own link in that chain.
 */
#include "engine/render/render_types.h"

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shape.h"
#include "engine/render/occlusion_area.h"
#include "engine/render/quality.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddRenderTypes(TypeRegistry& registry) {
    registry.Add<MeshRenderer>()
        .Add<SkinnedMeshRenderer>()
        .Add<Camera>()
        .Add<Environment>()
        .Add<Sun>()
        .Add<Material>()
        .Add<MeshShape>()
        .Add<OcclusionArea>()
        .Add<QualitySettings>();
}

}  // namespace Engine
