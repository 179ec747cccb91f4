#pragma once

#include <string>

#include "engine/platform/application.h"

namespace CLI {
class App;
}

namespace Kestrova::Vortane {

/// The options that the player's program and the developer's share, as given on the command line.
struct ProgramOptions {
    std::string dataFolder;
    std::string contentFolder;
    std::string size = "540x960";
};

/// Adds --data-dir, --content-dir and --size to a command, stating their defaults in its help.
void AddProgramOptions(CLI::App& command, ProgramOptions& options);

/// The application's options for the game: the defaults filled in, a window of that size, the real clock.
Engine::ApplicationOptions MakeApplicationOptions(const ProgramOptions& options, Engine::Identity identity);

}  // namespace Kestrova::Vortane
