/*
 * Reads the command line, builds the application under the player's identity, installs the game's
 * modules and runs it; an exception on the way is printed to stderr and ends in exit code 1.
 */
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/modules.h"
#include "app/program_options.h"
#include "engine/platform/application.h"

/// The player's program: the game in a window, as a release build for Android whatever the system.
int main(int argc, char** argv) {
    try {
        CLI::App command("Vortane: fight your way along a causeway of floating islands.", "vortane");
        Kestrova::Vortane::ProgramOptions options;
        Kestrova::Vortane::AddProgramOptions(command, options);
        command.set_version_flag("--version", "vortane " + Engine::GetVersion());
        // Returns from main by itself on --help, --version or a bad argument, before any
        // application exists.
        CLI11_PARSE(command, argc, argv);

        Engine::Application application(Kestrova::Vortane::MakeApplicationOptions(options, Engine::Identity::Player()));
        Kestrova::Vortane::InstallModules(application);
        application.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
