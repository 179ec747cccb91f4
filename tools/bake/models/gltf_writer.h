#pragma once

#include <string>

#include "bake/models/model_builder.h"
#include "bake/models/model_description.h"

namespace Kestrova::Bake {

/// The model as a binary glTF 2.0 file (.glb), in glTF's right-handed space: x is mirrored and each triangle's
/// winding swapped, which the engine's import undoes. The body's mesh and node take the model's name; bones become
/// joint nodes of one skin; each clip becomes an animation whose extras hold its "length", "looping" and "events"
/// ({"time", "method", "argument"}); pieces are meshes "Piece0", "Piece1"... under a node "Pieces".
std::string WriteGlb(const BuiltModel& model, const ModelDescription& description);

}  // namespace Kestrova::Bake
