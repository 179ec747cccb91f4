/*
 * Times one animated scene drawn by the engine, by a bare GL drawer, and by the engine again with
 * the particles as meshes. Each benchmark hands a draw callback to one timing loop, which moves
 * the scene on by a sixtieth of a second and reports the wall time itself. They share one stage,
 * built on first use, so its animation time, quality settings and particles carry over from one
 * run to the next.
 */
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/bare_gl.h"
#include "bench/render_scene.h"
#include "engine/particles/particles.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/world.h"

namespace {

using namespace Engine;

constexpr int width = 540;
constexpr int height = 960;

/// One world, one graphics and one bare drawer for all four benchmarks, so that both draw in the same context.
struct RenderStage {
    // The order of the members matters: the scene fills the world, and the bare drawer takes the
    // finished scene and needs the context of the graphics, so none of them may move above what it
    // is built from.
    World world;
    Graphics graphics{{.width = width, .height = height}};
    Bench::RenderScene scene{world};
    Bench::BareGl bare{scene, width, height};
    float time = 0.0F;

    RenderStage() { graphics.AddDrawSource(Particles::GetDrawSource()); }
};

RenderStage& Stage() {
    static RenderStage stage;
    return stage;
}

/// The wall time of each frame, waiting for the card included: the drawing ends with glFinish offscreen.
template <class Draw>
void TimeFrames(benchmark::State& state, Draw&& draw) {
    RenderStage& stage = Stage();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Animating lies inside the timed span for every benchmark, so its cost falls on the
        // engine and on bare GL alike.
        stage.scene.Animate(stage.time += 1.0F / 60.0F);
        draw(stage);
        // In seconds; this is the figure that counts, since the benchmarks are registered with
        // UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void RenderFrame(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    Stage().graphics.SetQuality({.shadows = full, .shadowResolution = 1024, .multisampling = full ? 4 : 0});
    TimeFrames(state, [](RenderStage& stage) {
        // The particle step is timed with the frame, so the engine's figure holds simulation as
        // well as drawing.
        Particles::StepAll(1.0F / 60.0F);
        stage.graphics.Render();
    });
    const FrameStats& stats = Stage().graphics.GetLastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

void BareGlFrame(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    TimeFrames(state, [full](RenderStage& stage) { stage.bare.Draw(full, full ? 4 : 0); });
    const Bench::RenderScene& scene = Stage().scene;
    // Worked out, not measured: 150 renderers and 5 fountains give 155 draws, and 2 * 5 * 300 adds
    // 3,000 triangles, two for each particle. The figures are the same for both arguments.
    state.counters["drawCalls"] = static_cast<double>(scene.renderers.size() + scene.fountains.size());
    state.counters["triangles"] = static_cast<double>(scene.triangles + 2 * Bench::RenderScene::fountainCount *
                                                                            Bench::RenderScene::particlesPerFountain);
}

/// The plain frame with the fountains' 1,500 particles drawn as lit clods of 48 triangles, spinning.
void MeshParticlesFrame(benchmark::State& state) {
    RenderStage& stage = Stage();
    stage.graphics.SetQuality({.shadows = false, .multisampling = 0});
    const std::shared_ptr<Mesh> clod = MeshBuilder::Sphere(0.5F, 8);
    const auto clay = std::make_shared<Material>(ShaderLook::Lit, Color(0.6F, 0.36F, 0.2F));
    for (ParticleSystem* fountain : stage.scene.fountains) {
        fountain->look = ParticleLook::Mesh;
        fountain->mesh = clod;
        fountain->material = clay;
        fountain->startRotation = ValueRange(0.0F, 360.0F);
        fountain->rotationSpeed = ValueRange(-360.0F, 360.0F);
    }
    TimeFrames(state, [](RenderStage& drawn) {
        Particles::StepAll(1.0F / 60.0F);
        drawn.graphics.Render();
    });
    // The stage outlives this benchmark, so the fountains go back to billboards in the scene's own
    // glow.
    for (ParticleSystem* fountain : stage.scene.fountains) {
        fountain->look = ParticleLook::Billboard;
        fountain->material = stage.scene.glow;
    }
    const FrameStats& stats = stage.graphics.GetLastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// 0 is plain; 1 has the sun's shadow map and 4 samples a pixel.
BENCHMARK(BareGlFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// PrintRatios looks these runs up as RenderFrame/0/manual_time and RenderFrame/1/manual_time, so
// the name, the arguments and the manual time are all part of its key.
BENCHMARK(RenderFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MeshParticlesFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
