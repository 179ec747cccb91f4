/*
 * Keeps one save in one file; Read and Write return finished tasks and ignore the key. Write and
 * KeepAside build the same ".bak" name separately, so a change to the suffix has to reach both.
 */
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "services/saves/save_io.h"

namespace Kestrova::Vortane::Services {

Engine::Task<std::optional<std::string>> LocalSaveWorker::Read(std::optional<std::string>) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return Engine::FromResult(std::optional<std::string>());
    }
    return Engine::FromResult(std::optional<std::string>(Engine::ReadFile(path)));
}

Engine::Task<bool> LocalSaveWorker::Write(std::string bytes, std::optional<std::string>) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::filesystem::path backup = path;
    backup += ".bak";
    // Errors derived from std::exception end here, so the caller learns of a failed write from the
    // result rather than from an exception.
    try {
        Engine::WriteFile(path, bytes, {.temporary = temporary, .backup = backup});
        return Engine::FromResult(true);
    } catch (const std::exception& error) {
        Engine::Log::Error("The save was not written: {0}", error.what());
        return Engine::FromResult(false);
    }
}

std::vector<std::filesystem::path> LocalSaveWorker::KeepAside() {
    std::filesystem::path backup = path;
    backup += ".bak";
    std::vector<std::filesystem::path> kept;
    for (const std::filesystem::path& file : {path, backup}) {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            continue;
        }
        const std::string bytes = Engine::ReadFile(file);
        // Stops at the first name that is free or already holds these bytes: if ".damaged" holds
        // other bytes and ".damaged-2" does not exist, the copy becomes ".damaged-2".
        for (int number = 1;; ++number) {
            std::filesystem::path copy = file;
            copy += number == 1 ? std::string(".damaged") : Engine::Format(".damaged-{0}", number);
            if (!std::filesystem::exists(copy, error)) {
                Engine::WriteFile(copy, bytes);
                kept.push_back(copy);
                break;
            }
            // Repeating the call with unchanged files therefore adds no further copies.
            if (Engine::ReadFile(copy) == bytes) {
                kept.push_back(copy);
                break;
            }
        }
    }
    return kept;
}

}  // namespace Kestrova::Vortane::Services
