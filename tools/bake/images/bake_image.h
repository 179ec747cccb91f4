#pragma once

#include <filesystem>

namespace Kestrova::Bake {

/// Turns an SVG file into a PNG file. The root's `data-border` becomes the text chunk `border`.
void BakeImage(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Kestrova::Bake
