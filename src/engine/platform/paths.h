#pragma once

#include <filesystem>

namespace Engine {

/// The folder of the running program, where the baked content lies beside it.
std::filesystem::path GetExecutableFolder();

/// The user's data folder for the game: `$XDG_DATA_HOME/vortane`, else `~/.local/share/vortane`.
std::filesystem::path GetDefaultDataFolder();

}  // namespace Engine
