#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/counters.h"
#include "engine/async/scheduler.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

/// The least work a component can do in its update.
class Spinner final : public Engine::Component {
public:
    float angle = 0.0F;

private:
    void Update() override { angle += 1.0F; }
};

/// A component with no per-frame callback, as most are.
class Marker final : public Engine::Component {};

/// The plain form of the same work: a heap object behind a virtual call.
class Ticker {
public:
    Ticker() = default;
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
};

class SpinTicker final : public Ticker {
public:
    float angle = 0.0F;
    void Tick() override { angle += 1.0F; }
};

/// A scheduler and a world with `count` objects that carry a T each, after a few frames so that every start ran.
template <class T>
struct Stage {
    Engine::Scheduler scheduler;
    Engine::World world;
    Engine::FrameLoop loop{scheduler, world};

    explicit Stage(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::CreateObject("Object").AddComponent<T>();
        }
        for (int i = 0; i < 3; ++i) {
            loop.RunFrame(frameSeconds);
        }
    }
};

void UpdateComponents(benchmark::State& state) {
    Stage<Spinner> stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.world.RunUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(UpdateComponents)->Arg(10000);

void VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Ticker>> tickers;
    for (int i = 0; i < state.range(0); ++i) {
        tickers.push_back(std::make_unique<SpinTicker>());
    }
    for (auto _ : state) {
        for (const auto& ticker : tickers) {
            ticker->Tick();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(VirtualCalls)->RangeMultiplier(10)->Range(1000, 100000);

/// The virtual calls again, with each target as far from the next as an object with its transform and component
/// lies in the world, so that the memory that the calls touch is the same.
void SpreadVirtualCalls(benchmark::State& state) {
    constexpr std::size_t objectFootprint = sizeof(Engine::Object) + sizeof(Engine::Transform) + sizeof(Spinner);
    std::vector<std::unique_ptr<Ticker>> tickers;
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < state.range(0); ++i) {
        tickers.push_back(std::make_unique<SpinTicker>());
        spacers.push_back(std::make_unique<char[]>(objectFootprint - sizeof(SpinTicker)));
    }
    for (auto _ : state) {
        for (const auto& ticker : tickers) {
            ticker->Tick();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SpreadVirtualCalls)->RangeMultiplier(10)->Range(1000, 100000);

void FrameWithIdleComponents(benchmark::State& state) {
    Stage<Marker> stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.loop.RunFrame(frameSeconds);
    }
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000);

void EmptyFrame(benchmark::State& state) {
    Stage<Marker> stage(0);
    for (auto _ : state) {
        stage.loop.RunFrame(frameSeconds);
    }
}
BENCHMARK(EmptyFrame);

void FrameCost(benchmark::State& state) {
    Stage<Spinner> stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.loop.RunFrame(frameSeconds);
    }
    state.SetComplexityN(state.range(0));
    state.counters["perObject"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameCost)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

/// The whole frame of a headless application, with objects that update and objects that do not.
void IdleFrameAllocations(benchmark::State& state) {
    std::string folder = "/tmp/vortane-bench-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Engine::WriteFile(folder + "/content/scene.json", "{}");
    {
        Engine::Application application({.contentFolder = folder + "/content",
                                         .dataFolder = folder + "/data",
                                         .seed = 1,
                                         .clock = Engine::ClockKind::Virtual});
        for (int i = 0; i < 1000; ++i) {
            Engine::CreateObject("Spinner").AddComponent<Spinner>();
            Engine::CreateObject("Marker").AddComponent<Marker>();
        }
        // Long enough for the starts, the physics steps and the first write of the settings.
        for (int i = 0; i < 120; ++i) {
            application.RunFrame();
        }
        const std::uint64_t before = Bench::CountAllocations();
        for (auto _ : state) {
            application.RunFrame();
        }
        state.counters["allocationsPerFrame"] =
            static_cast<double>(Bench::CountAllocations() - before) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(IdleFrameAllocations);

}  // namespace
