#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Engine {

enum class MeshShapeKind : std::uint8_t { Sphere, RoundedBox, Cylinder, Cone, Plane };

/// A rounded shape made in code, as content: `{"type": "MeshShape", "shape": "RoundedBox", "size": [2, 1, 2],
/// "radius": 0.3}`. A renderer's `mesh` may name it like a model.
class MeshShape final : public Asset {
public:
    static void Describe(TypeBuilder<MeshShape>& type);

    MeshShapeKind shape = MeshShapeKind::Sphere;
    /// The whole extent on each axis; a sphere takes x as its diameter, a cylinder and a cone x and y.
    Vector3 size = Vector3(1.0F);
    /// Of the rounded edges.
    float radius = 0.2F;
    int segments = 24;
    /// Multiplies the vertex colours.
    Color tint = Color::White();
    /// How much occlusion is baked in toward the bottom, 0 to 1.
    float occlusion = 0.5F;

    /// Built on first use and then shared.
    std::shared_ptr<Mesh> GetMesh() const;

private:
    mutable std::shared_ptr<Mesh> built;
};

}  // namespace Engine
