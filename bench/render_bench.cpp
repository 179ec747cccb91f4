#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/bare_gl.h"
#include "bench/render_scene.h"
#include "engine/particles/particles.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace {

using namespace Engine;

constexpr int width = 540;
constexpr int height = 960;

/// One world, one graphics and one bare drawer for all four benchmarks, so that both draw in the same context.
struct RenderStage {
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
        stage.scene.Animate(stage.time += 1.0F / 60.0F);
        draw(stage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void RenderFrame(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    Stage().graphics.SetQuality({.shadows = full, .shadowResolution = 1024, .multisampling = full ? 4 : 0});
    TimeFrames(state, [](RenderStage& stage) {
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
    state.counters["drawCalls"] = static_cast<double>(scene.renderers.size() + scene.fountains.size());
    state.counters["triangles"] = static_cast<double>(scene.triangles + 2 * Bench::RenderScene::fountainCount *
                                                                            Bench::RenderScene::particlesPerFountain);
}

// 0 is plain; 1 has the sun's shadow map and 4 samples a pixel.
BENCHMARK(BareGlFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
