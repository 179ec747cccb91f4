#pragma once

#include <filesystem>
#include <string>

namespace Kestrova::Bake {

/// The glTF binary that a model description gives, named by `name` (its meshes and root node take it).
std::string BakeModelBytes(const std::filesystem::path& source, const std::string& name);

/// Turns a model description (`<Name>.model.json`) into a binary glTF file.
void BakeModel(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Kestrova::Bake
