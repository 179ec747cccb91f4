#include <benchmark/benchmark.h>

#include "engine/async/background.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

struct Loop {
    Engine::Scheduler scheduler;
    Engine::World world;
    Engine::FrameLoop loop{scheduler, world};
};

Engine::FireAndForget WaitFramesUntil(const bool& stop) {
    while (!stop) {
        co_await Engine::NextFrame();
    }
}

/// Coroutines that wait a frame, frame after frame: what a frame wait costs each.
void WaitAFrame(benchmark::State& state) {
    Loop stage;
    bool stop = false;
    for (int i = 0; i < state.range(0); ++i) {
        WaitFramesUntil(stop);
    }
    for (auto _ : state) {
        stage.loop.RunFrame(frameSeconds);
    }
    stop = true;
    stage.loop.RunFrame(frameSeconds);
    state.counters["perWait"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WaitAFrame)->Arg(1000);

Engine::Task<int> HopThere(int value) {
    co_await Engine::ToThreadPool();
    value *= 2;
    co_await Engine::ToMainThread();
    co_return value;
}

/// A coroutine's round trip to a pool thread and back, landing in the next frame, against the plain way of handing
/// work to the pool and its result back (argument 1).
void HopToThePoolAndBack(benchmark::State& state) {
    Loop stage;
    stage.scheduler.SetWaitForBackgroundWork(true);
    const bool plain = state.range(0) == 1;
    for (auto _ : state) {
        const Engine::Task<int> hop =
            plain ? Engine::RunInBackground([value = 21] { return value * 2; }) : HopThere(21);
        stage.loop.RunFrame(frameSeconds);
        if (!hop.IsCompleted() || hop.GetResult() != 42) {
            state.SkipWithError("the hop did not land in the next frame");
            break;
        }
    }
}
BENCHMARK(HopToThePoolAndBack)->Arg(0)->Arg(1);

}  // namespace
