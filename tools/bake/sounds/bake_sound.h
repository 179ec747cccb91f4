#pragma once

#include <filesystem>

namespace Kestrova::Bake {

/// Turns a sound description into a 16-bit mono WAV file.
void BakeSound(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Kestrova::Bake
