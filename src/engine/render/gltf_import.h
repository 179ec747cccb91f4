#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/type_info.h"

namespace Engine {

/// A node of the file's hierarchy, placed in its parent's space.
struct ModelNode {
    std::string name;
    /// Index into the nodes, -1 for a root.
    int parent = -1;
    Vector3 position{0.0F};
    Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 scale{1.0F};
    /// Index into the meshes, -1 for none.
    int mesh = -1;
};

enum class ModelChannelPath : std::uint8_t { Translation, Rotation, Scale };

/// Keys of one node's translation, rotation (x, y, z, w) or scale over time, in this engine's space.
struct ModelChannel {
    std::string node;
    ModelChannelPath path = ModelChannelPath::Translation;
    bool step = false;
    std::vector<float> times;
    std::vector<Vector4> values;
};

/// A method called by name at a time of an animation, from the animation's extras.
struct ModelEvent {
    float time = 0.0F;
    std::string method;
    MethodArgument argument;
};

/// One animation of the file. Its length and looping come from the extras ("length", "looping") where it has them,
/// else the last key and no looping.
struct ModelAnimation {
    std::string name;
    float length = 0.0F;
    bool looping = false;
    std::vector<ModelChannel> channels;
    std::vector<ModelEvent> events;
};

/// The meshes of one glTF 2.0 file, moved into this engine's space: glTF's is right-handed with -x to the right, so
/// x is mirrored, and each triangle's winding is swapped so that its front stays in front. Each primitive of a glTF
/// mesh becomes a sub-mesh, in order; blend shapes keep their target names where the file has them; a skinned mesh
/// knows its bones by name. Meshes stay in their own space: where they stand is for the templates that show them to
/// say. The nodes and animations come along for those who place bones and play clips.
struct ImportedModel {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<ModelNode> nodes;
    std::vector<ModelAnimation> animations;

    /// The mesh of that name, or null.
    std::shared_ptr<Mesh> Find(std::string_view name) const;
    /// The children of the node named "Pieces", in order: the pre-cut pieces of a model that breaks.
    std::vector<const ModelNode*> GetPieces() const;
};

/// Reads a .gltf (with its buffers embedded or beside it) or a .glb file. Throws DataError naming the file when it is
/// missing, truncated, or not glTF that this importer can read.
ImportedModel ImportGltf(const std::filesystem::path& file, const std::string& name);

}  // namespace Engine
