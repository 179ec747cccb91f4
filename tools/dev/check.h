#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Kestrova::Dev {

/// Loads and instantiates all content in the folder and prints a line for each fault, as "file: field: reason"
/// (without the field where the fault concerns the whole file), then how many there were. Gives the exit status: 0
/// only for content without faults.
int CheckContent(const std::filesystem::path& contentFolder);

/// The lines that CheckContent prints, without printing them.
std::vector<std::string> ListContentFaults(const std::filesystem::path& contentFolder);

}  // namespace Kestrova::Dev
