#pragma once

#include <filesystem>
#include <functional>

#include "dev/script.h"
#include "engine/platform/application.h"

namespace Kestrova::Dev {

struct RunOptions {
    /// The application to build: without a window, on the virtual clock.
    Engine::ApplicationOptions application;
    /// Errors in the log leave the exit status alone.
    bool allowErrors = false;
    /// Draw only for screenshots.
    bool noRender = false;
    /// Where the statistics of the run go; empty for nowhere.
    std::filesystem::path stats;
    /// The data folder belongs to this run alone and is removed at its end, also after `kill`.
    bool removeDataFolder = false;
};

/// Builds the application, lets `install` put the game into it, runs the commands in order and quits in the
/// ordinary way. The first command that fails is logged with its line and ends the script. Gives the exit status:
/// 0 only if every command succeeded and, unless errors are allowed, no error was logged; else 1. `kill` ends the
/// process at once with that status.
int RunScript(const Script& script, const RunOptions& options,
              const std::function<void(Engine::Application&)>& install);

}  // namespace Kestrova::Dev
