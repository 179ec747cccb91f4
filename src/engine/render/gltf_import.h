#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace Engine {

/// The meshes of one glTF 2.0 file, moved into this engine's space: glTF's is right-handed with -x to the right, so
/// x is mirrored, and each triangle's winding is swapped so that its front stays in front. Each primitive of a glTF
/// mesh becomes a sub-mesh, in order; blend shapes keep their target names where the file has them. Meshes stay in
/// their own space: where they stand is for the templates that show them to say.
struct ImportedModel {
    std::vector<std::shared_ptr<Mesh>> meshes;

    /// The mesh of that name, or null.
    std::shared_ptr<Mesh> Find(std::string_view name) const;
};

/// Reads a .gltf (with its buffers embedded or beside it) or a .glb file. Throws DataError naming the file when it is
/// missing, truncated, or not glTF that this importer can read.
ImportedModel ImportGltf(const std::filesystem::path& file, const std::string& name);

}  // namespace Engine
