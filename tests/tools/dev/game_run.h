#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/script_runner.h"
#include "engine/core/json.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/world.h"
#include "framework/flow/scenes.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"

namespace Kestrova::Dev::Testing {

/// The game's own start-up over a data folder, in this process, with `atGame` run as the scene "Game" opens, once
/// the save has been applied; errors in the log fail the run unless they are allowed. `services` scripts the outside
/// services' stand-ins as `--services` does, and `script` is what the player does, in `vortane-dev run`'s commands.
/// `identity` is the build that the game believes it is: the player's, or the developer's of `run --developer`;
/// the content is the baked content unless another folder is given.
inline void RunGame(const std::filesystem::path& data, bool allowErrors,
                    const std::function<void(Engine::Container&)>& atGame, Engine::Json services = {},
                    const std::string& script = "wait 30\n", Engine::Identity identity = Engine::Identity::Player(),
                    std::filesystem::path content = {}) {
    if (content.empty()) {
        content = std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content";
    }
    const Vortane::ProgramOptions folders{.dataFolder = data, .contentFolder = content};
    RunOptions options{.application = Vortane::MakeApplicationOptions(folders, identity),
                       .allowErrors = allowErrors,
                       .noRender = true};
    options.application.clock = Engine::ClockKind::Virtual;
    options.application.window = false;
    options.application.services = std::move(services);
    bool reached = false;
    const int status = RunScript(ParseScript(script, "game"), options, [&](Engine::Application& application) {
        Vortane::InstallModules(application);
        application.GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [&](Engine::Scene& scene) {
            if (scene.GetName() == Vortane::Framework::Scenes::Game) {
                reached = true;
                atGame(application.GetContainer());
            }
        });
    });
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(reached);
}

/// At the first arrival home, moves the game to level `number` and starts it with `weapon` just stored, as the
/// crafting desk stores it, so that a run plays that level without the ones before it.
inline void StartLevelFromHome(Engine::Container& container, int number, const std::string& weapon = "PW_Fire") {
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.Subscribe<Vortane::Game::SwitchingToHome>([&container, &bus, number, weapon, left = false]() mutable {
        if (!std::exchange(left, true)) {
            container.Resolve<Vortane::Game::ILevelProvider>().MoveTo(number);
            container.Resolve<Vortane::Game::ICraftedWeaponsStorage>().AddNewWeapon({weapon});
            bus.Fire<Vortane::Game::SwitchingToGame>();
        }
    });
}

}  // namespace Kestrova::Dev::Testing
