#pragma once

#include <memory>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace Bench {

/// The frame that the benchmarks draw: 138 static meshes and 12 skinned ones (150 draws, about 60,000 triangles),
/// lit by a sun, seen by one camera at 540 by 960.
struct RenderScene {
    static constexpr int staticCount = 138;
    static constexpr int skinnedCount = 12;

    explicit RenderScene(Engine::World& world);

    /// Bends every skinned mesh's bones a little further.
    void Animate(float time);

    std::vector<Engine::Renderer*> renderers;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<Engine::Transform*> swingingBones;
    std::int64_t triangles = 0;
};

}  // namespace Bench
