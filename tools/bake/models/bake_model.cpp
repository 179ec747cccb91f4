/*
 * Turns a model description into the bytes of a binary glTF file by reading it, building the
 * meshes and writing them out. Between building and writing, the body's slots are checked, because
 * the written file keeps the order of the primitives but not their slot numbers.
 */
#include "bake/models/bake_model.h"

#include "bake/models/gltf_writer.h"
#include "bake/models/model_builder.h"
#include "bake/models/model_description.h"
#include "engine/core/data.h"
#include "engine/core/files.h"

namespace Kestrova::Bake {
namespace {

/// A model shows something, and sub-meshes are told apart by their place, so every slot up to the highest must have
/// triangles of its own.
void CheckSlots(const BuiltMesh& mesh, const Engine::DataNode& shapes) {
    if (mesh.primitives.empty()) {
        shapes.Fail("The shapes make no surface: each needs a size of a few cells of the field or more.");
    }
    for (std::size_t i = 0; i < mesh.primitives.size(); ++i) {
        // With slots 0 and 2 filled, the second primitive has slot 2 at place 1, so the message
        // names slot 1 as empty.
        if (mesh.primitives[i].slot != static_cast<int>(i)) {
            shapes.Fail(
                "No surface is left on slot {0}, so slot {1} would take its place: number the slots from 0 "
                "without a gap, and give each a shape that shows.",
                i, mesh.primitives[i].slot);
        }
    }
}

}  // namespace

std::string BakeModelBytes(const std::filesystem::path& source, const std::string& name) {
    const Engine::Json json = Engine::ReadJsonFile(source);
    const Engine::DataSource origin(source.string());
    const Engine::DataNode root(json, origin);
    const ModelDescription description = ReadModelDescription(root);
    const BuiltModel model = BuildModel(description, name);
    // Errors point at the description's "shapes", where the slots are set.
    CheckSlots(model.body, root["shapes"]);
    return WriteGlb(model, description);
}

void BakeModel(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::string name = source.filename().string();
    // The source's name must end in ".model.json", or the wrong characters are cut:
    // "Imp.model.json" leaves "Imp".
    name.resize(name.size() - std::string_view(".model.json").size());
    Engine::WriteFile(target, BakeModelBytes(source, name));
}

}  // namespace Kestrova::Bake
