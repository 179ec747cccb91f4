#pragma once

#include <filesystem>
#include <string>

namespace Kestrova::Bake {

/// The name that the baked form of a content source takes: "Tap.sound.json" becomes "Tap.wav", "Coin.svg"
/// becomes "Coin.png", "Imp.model.json" becomes "Imp.glb", and other JSON keeps its name.
std::filesystem::path GetBakedName(const std::filesystem::path& source);

/// Bakes one content source into the file that the engine loads, chosen by its suffix. Other JSON is copied as it
/// is, once it has been read as JSON. Throws DataError naming the source when it cannot be baked.
void BakeFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Kestrova::Bake
