// The arena of the game under fire: its test scene with twelve enemies woken at the level player, who taps at the
// imp ahead every eight frames, as a player would through the input, for the 320 frames that the scripted
// measurement takes. Against the same frames without a tap. Making the application, opening the scene and making
// the player and the enemies happen before the timing, as the level's loading happens behind the fader; each frame's
// simulation time is kept, for the median and the 99th percentile that the target names.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/modules.h"
#include "dev/run_stats.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/arena_test_scene.h"

namespace {

using Kestrova::Vortane::Game::ArenaTestScene;
using Kestrova::Vortane::Game::EnemyCharacterView;
using Kestrova::Vortane::Game::EnemyStatus;

using Kind = Engine::PointerEvent::Kind;

constexpr int taps = 40;
/// A tap's press and release take a frame each; six more follow before the next.
constexpr int framesPerTap = 8;

ArenaTestScene* FindArena(Engine::Application& application) {
    const std::vector<ArenaTestScene*> found = application.GetWorld().FindComponents<ArenaTestScene>();
    return found.empty() ? nullptr : found.front();
}

void RunFight(benchmark::State& state, bool firing) {
    std::string folder = "/tmp/vortane-bench-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The statistics of the scripted runs, so that the figures are taken as theirs are.
    Kestrova::Dev::RunStats stats;
    int deaths = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = VORTANE_CONTENT,
            .dataFolder = folder + "/data",
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .screenSize = {.width = 540, .height = 960},
            .addTypes = [](Engine::TypeRegistry& registry) { Kestrova::Vortane::AddTypes(registry); },
        });
        Kestrova::Vortane::InstallServices(*application);
        application->GetSceneLoader().LoadScene("ArenaCrowdTest");
        for (int i = 0; i < 1200 && (FindArena(*application) == nullptr || !FindArena(*application)->IsFighting());
             ++i) {
            application->RunFrame();
        }
        ArenaTestScene* arena = FindArena(*application);
        if (arena == nullptr || !arena->IsFighting()) {
            state.SkipWithError("The arena's enemies never woke.");
            break;
        }
        const Engine::Vector2 aim(0.5F * 540.0F, 0.45F * 960.0F);
        state.ResumeTiming();
        for (int frame = 0; frame < taps * framesPerTap; ++frame) {
            if (firing && frame % framesPerTap == 0) {
                application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Move, .position = aim});
                application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Down, .position = aim});
            } else if (firing && frame % framesPerTap == 1) {
                application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Up, .position = aim});
            }
            application->RunFrame();
            stats.AddFrame(application->GetLastFrameTiming(), false);
        }
        state.PauseTiming();
        for (const Engine::Ref<EnemyCharacterView>& enemy : arena->GetEnemies()) {
            const EnemyCharacterView* alive = enemy.Get();
            deaths += alive == nullptr || alive->Status == EnemyStatus::IsDead ? 1 : 0;
        }
        application.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    if (firing && deaths == 0) {
        state.SkipWithError("The fire killed no enemy.");
    }
    const Engine::Json simulation = stats.ToJson()["simulationMs"];
    state.counters["medianMs"] = simulation["median"].GetNumber();
    state.counters["p99Ms"] = simulation["p99"].GetNumber();
    state.counters["maxMs"] = simulation["max"].GetNumber();
    state.counters["deaths"] =
        static_cast<double>(deaths) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void ArenaUnderFire(benchmark::State& state) {
    RunFight(state, true);
}
BENCHMARK(ArenaUnderFire)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The baseline: the same frames, the enemies closing in and striking, without a tap.
void ArenaWithoutFire(benchmark::State& state) {
    RunFight(state, false);
}
BENCHMARK(ArenaWithoutFire)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
