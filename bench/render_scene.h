#pragma once

#include <memory>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace Bench {

/// The frame that the benchmarks draw: 138 static meshes and 12 skinned ones (150 draws, about 60,000 triangles),
/// lit by a sun, seen by one camera at 540 by 960, with five fountains of glowing particles over them.
struct RenderScene {
    static constexpr int staticCount = 138;
    static constexpr int skinnedCount = 12;
    /// Each fountain keeps this many particles alive once it has run for a lifetime.
    static constexpr int fountainCount = 5;
    static constexpr int particlesPerFountain = 300;
    /// Seconds that each particle lives, and metres per second up, at most, and down-pull in g.
    static constexpr float particleLifetime = 2.0F;
    static constexpr float particleSpeed = 5.0F;
    static constexpr float particleGravity = 0.5F;
    static constexpr float particleSize = 0.35F;

    explicit RenderScene(Engine::World& world);

    /// Bends every skinned mesh's bones a little further.
    void Animate(float time);

    std::vector<Engine::Renderer*> renderers;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<Engine::Transform*> swingingBones;
    std::vector<Engine::ParticleSystem*> fountains;
    std::shared_ptr<const Engine::Material> glow;
    std::int64_t triangles = 0;
};

}  // namespace Bench
