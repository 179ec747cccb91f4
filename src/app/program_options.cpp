/*
 * Turns command-line text into the engine's start-up options in two stages. AddProgramOptions ties
 * each option to a string field, and after the command is parsed MakeApplicationOptions makes
 * paths and a size of them. An empty folder string stands for an option that was not given.
 */
#include "app/program_options.h"

#include <CLI/CLI.hpp>

#include "app/modules.h"
#include "engine/core/errors.h"
#include "engine/platform/paths.h"

namespace Kestrova::Vortane {

void AddProgramOptions(CLI::App& command, ProgramOptions& options) {
    // The command keeps references to these fields and fills them when it parses, so `options`
    // must live until then.
    command.add_option("--data-dir", options.dataFolder, "Where settings and saves live")
        ->default_str("$XDG_DATA_HOME/vortane, else ~/.local/share/vortane");
    command.add_option("--content-dir", options.contentFolder, "The baked content")
        ->default_str("content beside the program");
    command.add_option("--size", options.size, "The screen's width and height in pixels")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // CLI11 takes an empty string as a pass and any other as the error to show.
                return Engine::ParseScreenSize(text) ? std::string()
                                                     : "expected WIDTHxHEIGHT in pixels, such as 540x960";
            },
            "WxH"))
        ->capture_default_str();
}

Engine::ApplicationOptions MakeApplicationOptions(const ProgramOptions& options, Engine::Identity identity) {
    return {
        .title = "Vortane",
        .contentFolder = options.contentFolder.empty() ? Engine::GetExecutableFolder() / "content"
                                                       : std::filesystem::path(options.contentFolder),
        .dataFolder =
            options.dataFolder.empty() ? Engine::GetDefaultDataFolder() : std::filesystem::path(options.dataFolder),
        .identity = identity,
        .clock = Engine::ClockKind::Real,
        .window = true,
        .screenSize = Engine::ParseScreenSize(options.size).value_or(Engine::ScreenSize()),
        .addTypes = AddTypes,
    };
}

}  // namespace Kestrova::Vortane
