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
    try {
        Engine::WriteFile(path, bytes, {.temporary = temporary, .backup = backup});
        return Engine::FromResult(true);
    } catch (const std::exception& error) {
        Engine::Log::Error("The save was not written: {0}", error.what());
        return Engine::FromResult(false);
    }
}

}  // namespace Kestrova::Vortane::Services
