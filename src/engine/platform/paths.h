#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// The folder of the running program, where the baked content lies beside it.
std::filesystem::path GetExecutableFolder();

/// The user's data folder for the game: `$XDG_DATA_HOME/vortane`, else `~/.local/share/vortane`.
std::filesystem::path GetDefaultDataFolder();

/// A new empty folder of its own under the system's temporary folder, such as `/tmp/vortane-run-Ab12Cd`; throws
/// Error when none can be made.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

}  // namespace Engine
