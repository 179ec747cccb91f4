#pragma once

#include <filesystem>

namespace Kestrova::Dev {

/// Loads and instantiates all content, applies the content rules, and prints file, field and reason for each
/// fault. Gives the exit status: 0 for content without faults.
int CheckContent(const std::filesystem::path& contentFolder);

}  // namespace Kestrova::Dev
