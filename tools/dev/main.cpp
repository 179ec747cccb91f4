/*
 * Parses the command line into one of the subcommands play, check and run, and returns the result
 * of the chosen one as the exit status. Play and run both turn their arguments into application
 * options with the showcase types added, but play runs the application here, while run hands the
 * options to RunScript with a function that installs the game's parts. Naming a scene makes both
 * install the services alone instead of all modules. Check goes straight to CheckContent.
 * Exceptions end in main, which reports them and returns 1.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include <CLI/CLI.hpp>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/check.h"
#include "dev/script_runner.h"
#include "dev/showcase/showcase_types.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace {

using Kestrova::Vortane::ProgramOptions;

// The values of the run subcommand. The parser writes into these fields through references, so the
// object has to live until parsing is over. Empty text means that the option was not given.
struct RunArguments {
    ProgramOptions folders;
    std::string script;
    std::uint64_t seed = 0;
    bool developer = false;
    bool noRender = false;
    std::string services;
    std::string journal;
    std::string stats;
    bool allowErrors = false;
    std::string scene;
};

/// The game's types and the test scenes' own.
void AddDeveloperTypes(Engine::TypeRegistry& registry) {
    Kestrova::Vortane::AddTypes(registry);
    Kestrova::Dev::AddShowcaseTypes(registry);
}

// Plays with the developer's identity, whatever the options say. Reaching the end gives 0; a
// failure leaves as an exception, which main turns into 1.
int Play(const ProgramOptions& options, const std::string& scene) {
    Engine::ApplicationOptions applicationOptions =
        Kestrova::Vortane::MakeApplicationOptions(options, Engine::Identity::Developer());
    // This has to be set before the options are moved into the application, or the test scenes'
    // types would be left out.
    applicationOptions.addTypes = AddDeveloperTypes;
    Engine::Application application(std::move(applicationOptions));
    // A test scene plays alone: the game's start-up would close it for its own scenes.
    if (scene.empty()) {
        Kestrova::Vortane::InstallModules(application);
    } else {
        Kestrova::Vortane::InstallServices(application);
        application.GetSceneLoader().LoadScene(scene);
    }
    application.Run();
    return 0;
}

// Parses the script before the options are built, so that an exception from reading or parsing it
// leaves before a temporary folder has been made.
int Run(const RunArguments& arguments) {
    Kestrova::Dev::Script script;
    // Standard input is read to its end first, so commands piped in do not run as they arrive. The
    // second argument stands where a file's path would.
    if (arguments.script == "-") {
        const std::string text(std::istreambuf_iterator<char>(std::cin), {});
        script = Kestrova::Dev::ParseScript(text, "standard input");
    } else {
        script = Kestrova::Dev::ParseScript(Engine::ReadFile(arguments.script), arguments.script);
    }

    Kestrova::Dev::RunOptions options{
        .application = Kestrova::Vortane::MakeApplicationOptions(
            arguments.folders, arguments.developer ? Engine::Identity::Developer() : Engine::Identity::Player()),
        .allowErrors = arguments.allowErrors,
        .noRender = arguments.noRender,
        .stats = arguments.stats,
    };
    // These assignments come after MakeApplicationOptions and so override what it chose. Virtual
    // time, no window and no audio device hold for every scripted run, with or without
    // --developer.
    options.application.addTypes = AddDeveloperTypes;
    options.application.seed = arguments.seed;
    options.application.clock = Engine::ClockKind::Virtual;
    options.application.window = false;
    options.application.audioDevice = false;
    options.application.journal = arguments.journal;
    if (!arguments.services.empty()) {
        options.application.services = Engine::ReadJsonFile(arguments.services);
    }
    if (arguments.folders.dataFolder.empty()) {
        // A fresh folder of the run's own, so that runs without --data-dir start from the same empty data.
        options.application.dataFolder = Engine::MakeTemporaryFolder("vortane-run");
        // Set only for the folder made here; one named with --data-dir is the caller's own and
        // stays.
        options.removeDataFolder = true;
    }
    // The command goes in front of the script's own: with --scene Arena, a script of "wait 2"
    // becomes "load-scene Arena", then "wait 2".
    if (!arguments.scene.empty()) {
        // In place of the game's start-up, which would close the scene for its own: the script starts once it is open.
        script.commands.insert(script.commands.begin(),
                               Kestrova::Dev::Command{.name = "load-scene", .arguments = {arguments.scene}});
        return Kestrova::Dev::RunScript(script, options, &Kestrova::Vortane::InstallServices);
    }
    // The installer is passed as a function because no application exists yet at this point;
    // RunScript gets only the options for one.
    return Kestrova::Dev::RunScript(script, options, &Kestrova::Vortane::InstallModules);
}

}  // namespace

/// The developer's program: the same game under another main, for playing, checking and scripted runs.
int main(int argc, char** argv) {
    CLI::App command("Vortane for those who work on it.", "vortane-dev");
    // Exactly one subcommand has to be given, so once play and check are ruled out below, run is
    // what remains.
    command.require_subcommand(1);
    command.set_version_flag("--version", "vortane-dev " + Engine::GetVersion());

    CLI::App* play = command.add_subcommand("play", "The game in a window, as a Debug build in the Editor");
    // The options below bind to these variables by reference, so they are declared in main and
    // outlive the parsing.
    ProgramOptions playOptions;
    Kestrova::Vortane::AddProgramOptions(*play, playOptions);
    std::string playScene;
    play->add_option("--scene", playScene, "Plays Scenes/NAME.json alone, such as a test scene, in place of the game");

    CLI::App* check =
        command.add_subcommand("check", "Load all content and print file, field and reason for each fault");
    std::string checkContent;
    // The default text appears in the help only. The variable stays empty when the option is
    // missing, and the real folder is chosen where check is carried out.
    check->add_option("--content-dir", checkContent, "The baked content")->default_str("content beside the program");

    CLI::App* run = command.add_subcommand(
        "run", "Run a script against the game, without a display, on a virtual clock of 60 frames a second");
    RunArguments runArguments;
    Kestrova::Vortane::AddProgramOptions(*run, runArguments.folders);
    // Looks up an option that AddProgramOptions has just added and changes only its help text. The
    // lookup throws for an unknown name, so it has to come after that call, and the option has to
    // keep its name.
    run->get_option("--data-dir")->default_str("a new folder of the run's own, removed at its end");
    run->add_option("SCRIPT", runArguments.script, "The script, or - for standard input")->required();
    run->add_option("--seed", runArguments.seed, "The seed of the random numbers")->capture_default_str();
    run->add_flag("--developer", runArguments.developer,
                  "Run as a Debug build in the Editor, not as Release on Android");
    run->add_flag("--no-render", runArguments.noRender, "Draw only for screenshots");
    run->add_option("--scene", runArguments.scene,
                    "Runs the script on Scenes/NAME.json alone, such as a test scene, in place of the game");
    run->add_option("--services", runArguments.services, "A JSON file that scripts the outside services' stand-ins");
    run->add_option("--journal", runArguments.journal, "Where the stand-ins write every call they receive");
    run->add_option("--stats", runArguments.stats, "Where the run's statistics go, as JSON");
    // Shown at the end of the help for run. The text is written by hand, so a command added to or
    // changed in the script runner has to be described here as well.
    run->footer(
        "A command a line; # starts a comment. wait SECONDS, frames N, until-log \"TEXT\" [SECONDS] (60 by "
        "default), tap X Y and drag X1 Y1 X2 Y2 SECONDS (the left mouse button, in fractions of the screen from "
        "the bottom left), weapons-preview (with --developer, opens the weapons preview as the debug panel does), "
        "press NAME (taps the active object of that name where it shows, on the interface or in "
        "the world), press-until-gone NAME [SECONDS] (waits for the object to show, then taps where it shows until "
        "it goes), type TEXT (types the text into the field being edited), keys KEY [KEY [KEY]] (holds the keys and "
        "presses the last, such as keys LeftCtrl LeftAlt C or keys Enter), pause, resume, kill (ends at once, without "
        "shutting down), dump FILE (the open scenes "
        "as JSON), screenshot FILE (a PNG of the frame), load-scene NAME [SECONDS] (opens Scenes/NAME.json beside "
        "the open scenes), reset-stats (the frame timings of --stats count from here on), until-window CLASS "
        "[SECONDS] (waits until that window is open and no splash covers the screen), fight (taps enemies and what "
        "else the level offers to shoot until a result window opens), craft [CRYSTAL [CRYSTAL]] (at home, taps those "
        "crystals, such as CrystalFire, or a pair that crafts, and waits until the level starts), play N (plays N "
        "levels to the end and back home, passing a weapon reward by, a failed one again; fails with a dump of the "
        "scenes when nothing advances "
        "for 60 s), monkey SECONDS (seeded random taps, double taps and drags, most of them on buttons). The end of "
        "the script quits in the ordinary way.");
    run->add_flag("--allow-errors", runArguments.allowErrors, "Let errors in the log leave the exit status alone");

    // Returns from main on a wrong command line, and also after --help or --version, so nothing
    // below runs in those cases.
    CLI11_PARSE(command, argc, argv);

    try {
        if (play->parsed()) {
            return Play(playOptions, playScene);
        }
        if (check->parsed()) {
            return Kestrova::Dev::CheckContent(checkContent.empty() ? Engine::GetExecutableFolder() / "content"
                                                                    : std::filesystem::path(checkContent));
        }
        // The inner block catches what a scripted run throws, so that it goes to the log; the
        // outer one prints the failures of play and check to standard error.
        try {
            return Run(runArguments);
        } catch (const std::exception& error) {
            // A script's readers look for its faults in the log.
            Engine::Log::Error("{0}", error.what());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
