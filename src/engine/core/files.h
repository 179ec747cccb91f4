#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Engine {

/// The whole file as bytes. Throws DataError(file, "", reason) when it is missing or cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Where WriteFile puts the files that it makes on the way.
struct WriteOptions {
    /// The file that the bytes reach the disk in before they take the name; empty for a name of its own beside it.
    std::filesystem::path temporary;
    /// Where the previous content is kept. It is copied there whole, while the file still holds it, so that the
    /// file's name always has the old content or the new. Empty for none.
    std::filesystem::path backup;
};

/// Replaces the file whole or not at all: the bytes go to a temporary file beside it, reach the disk, and only then
/// take its name. Creates missing folders. Throws DataError(file, "", reason) when it cannot, and leaves the file as
/// it was.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteOptions& options = {});

/// Called before each step of WriteFile with its name: "create", "write", "sync", "backup", "replace". A result
/// other than 0 fails that step with that error number, as a full disk (ENOSPC) or a read-only folder (EROFS) would.
/// For tests that stop a write at each of its steps; an empty hook removes it.
using WriteStepHook = std::function<int(std::string_view step)>;
void SetWriteStepHook(WriteStepHook hook);

/// Throws DataError for a file that cannot be read or is not JSON.
Json ReadJsonFile(const std::filesystem::path& path);

}  // namespace Engine
