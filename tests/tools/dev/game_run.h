#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/script_runner.h"
#include "engine/core/json.h"
#include "engine/scene/world.h"
#include "framework/flow/scenes.h"

namespace Kestrova::Dev::Testing {

/// The game's own start-up over a data folder, in this process, with `atGame` run as the scene "Game" opens, once
/// the save has been applied; errors in the log fail the run unless they are allowed. `services` scripts the outside
/// services' stand-ins as `--services` does, and `script` is what the player does, in `vortane-dev run`'s commands.
/// The player's build runs over the baked content unless another build or content folder is given.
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

}  // namespace Kestrova::Dev::Testing
