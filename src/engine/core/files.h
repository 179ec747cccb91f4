#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Engine {

/// The whole file as bytes. Throws DataError(file, "", reason) when it is missing or cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Replaces the file whole or not at all: the bytes go to a temporary file beside it, reach the disk, and only then
/// take its name. Creates missing folders. Throws DataError(file, "", reason) when it cannot.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Throws DataError for a file that cannot be read or is not JSON.
Json ReadJsonFile(const std::filesystem::path& path);

}  // namespace Engine
