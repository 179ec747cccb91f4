/*
 * Finds the folders that the game reads from and writes to on Linux, asking the environment first
 * and the system after it. When neither gives an answer, the Error names the command-line option
 * that gets round the problem.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/errors.h"

namespace Engine {
namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    throw Error("The home folder is unknown: set HOME, or name the data folder with --data-dir.");
}

}  // namespace

std::filesystem::path GetExecutableFolder() {
    std::error_code error;
    // The link leads to the real program file, so a start through a symbolic link still finds the
    // content beside the program.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw Error("The program's own folder cannot be found: name the content folder with --content-dir.");
    }
    return program.parent_path();
}

std::filesystem::path GetDefaultDataFolder() {
    // The XDG rules for these folders ignore a relative value.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / "vortane";
    }
    return HomeFolder() / ".local" / "share" / "vortane";
}

std::filesystem::path MakeTemporaryFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X in place, so afterwards `pattern` holds the finished folder
    // name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw Error("No temporary folder can be made: name a writable data folder with --data-dir.");
    }
    return pattern;
}

}  // namespace Engine
