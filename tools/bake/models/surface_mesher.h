#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace Kestrova::Bake {

/// Triangles over shared vertices, wound clockwise seen from outside (this engine's front faces).
struct SurfaceMesh {
    std::vector<Engine::Vector3> positions;
    std::vector<std::uint32_t> indices;
};

using DistanceFunction = std::function<float(Engine::Vector3)>;

/// The surface where `distance` is zero, as one vertex per grid cell that it crosses (surface nets), each pulled onto
/// the surface. `bounds` must hold the whole inside with a cell to spare, so that the mesh comes out closed.
SurfaceMesh MeshSurface(const DistanceFunction& distance, const Engine::Bounds& bounds, float cell);

}  // namespace Kestrova::Bake
