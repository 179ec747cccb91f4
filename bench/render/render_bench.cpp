/*
 * Draws one animated scene through the engine and through a bare GL drawer, each with and without
 * shadows and multisampling, and prints how many times longer the engine takes. All four
 * benchmarks share a fixture that is made on first use, so the animation runs on from one to the
 * next. Each leaves its mean frame time under a name made of the drawer and the kind, and main
 * joins the pairs by kind after the runs.
 */
#include <cstdio>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/render/bare_gl.h"
#include "bench/render/bench_scene.h"
#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int width = 540;
constexpr int height = 960;

/// One world, one graphics and one bare drawer for every benchmark, so that both draw in the same context.
struct Fixture {
    // The order of the members matters: the scene is built in the world, and the bare drawer from
    // the scene once the graphics exist. They are destroyed in reverse.
    World world;
    Graphics graphics{{.width = width, .height = height}};
    BenchScene scene{world};
    BareGl bare{scene, width, height};
    float time = 0.0F;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

void Record(benchmark::State& state, const std::string& name, double seconds) {
    // The library may call a benchmark several times with growing iteration counts; each call
    // overwrites the figure, so the last one stays. Half a second over 100 frames is recorded as 5
    // ms.
    Figures()[name] = seconds / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["ms"] = Figures()[name];
}

void Engine(benchmark::State& state, bool full) {
    Fixture& f = Shared();
    // Set on every call, because the shared graphics still have the quality of the benchmark
    // before.
    f.graphics.SetQuality({.shadows = full, .shadowResolution = 1024, .multisampling = full ? 4 : 0});
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Time moves by a sixtieth of a second per frame however long the frame took, so the
        // animation depends on the number of frames and not on the speed of drawing.
        f.scene.Animate(f.time += 1.0F / 60.0F);
        f.graphics.Render();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, full ? "engine shadows+msaa" : "engine plain", total);
    state.counters["drawCalls"] = f.graphics.GetLastFrameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(f.graphics.GetLastFrameStats().triangles);
}

void Bare(benchmark::State& state, bool full) {
    Fixture& f = Shared();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.scene.Animate(f.time += 1.0F / 60.0F);
        f.bare.Draw(full, full ? 4 : 0);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, full ? "bare shadows+msaa" : "bare plain", total);
    // Taken from the scene's totals, not counted while drawing.
    state.counters["drawCalls"] = static_cast<double>(f.scene.renderers.size());
    state.counters["triangles"] = static_cast<double>(f.scene.triangles);
}

void EnginePlain(benchmark::State& state) {
    Engine(state, false);
}
void BarePlain(benchmark::State& state) {
    Bare(state, false);
}
void EngineFull(benchmark::State& state) {
    Engine(state, true);
}
void BareFull(benchmark::State& state) {
    Bare(state, true);
}

BENCHMARK(BarePlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EnginePlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFull)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineFull)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) {
    Engine::Log::SetStandardOutput(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = Bench::Figures();
    for (const char* kind : {"plain", "shadows+msaa"}) {
        const auto engine = figures.find(std::string("engine ") + kind);
        const auto bare = figures.find(std::string("bare ") + kind);
        // A command line filter can leave out either side, and then no ratio is printed for that
        // kind.
        if (engine != figures.end() && bare != figures.end()) {
            std::printf("%-13s engine %6.2f ms, bare GL %6.2f ms: %.2f times (target at most 1.5)\n", kind,
                        engine->second, bare->second, engine->second / bare->second);
        }
    }
    // If no benchmark has run, this call is what builds the fixture.
    std::printf("picture hash %016llx\n", static_cast<unsigned long long>(Bench::Shared().bare.HashPicture()));
    return 0;
}
