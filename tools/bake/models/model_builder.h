#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bake/models/model_description.h"

namespace Kestrova::Bake {

/// The triangles of one material slot with vertices of their own.
struct BuiltPrimitive {
    int slot = 0;
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> normals;
    /// The surface's colour, with the light that reaches it from around in alpha (1 is open sky).
    std::vector<Engine::Color> colors;
    /// Up to four bones per vertex, whose weights (in 255ths) add up to 255; empty without bones.
    std::vector<std::array<std::uint8_t, 4>> joints;
    std::vector<std::array<std::uint8_t, 4>> weights;
    std::vector<std::uint32_t> indices;
    /// Per blend shape, the offsets of every vertex.
    std::vector<std::vector<Engine::Vector3>> targetPositions;
    std::vector<std::vector<Engine::Vector3>> targetNormals;
};

struct BuiltMesh {
    std::string name;
    /// Where the mesh's origin sits in the model.
    Engine::Vector3 placement{0.0F};
    std::vector<BuiltPrimitive> primitives;

    std::size_t GetTriangleCount() const;
};

struct BuiltModel {
    BuiltMesh body;
    std::vector<BuiltMesh> pieces;
    /// The coarser surface for colliders; no primitives without a budget for it.
    BuiltMesh collision;
    /// The coarser surface for the shadow pass, weighted as the body is; no primitives without a budget for it.
    BuiltMesh shadow;
};

/// Meshes the description's field, simplifies it to budget, and gives it normals, colours with occlusion, weights,
/// blend shapes and pieces. The same description always gives the same model.
BuiltModel BuildModel(const ModelDescription& description, const std::string& name);

}  // namespace Kestrova::Bake
