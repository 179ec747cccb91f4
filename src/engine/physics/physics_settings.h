#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// One row of the collision matrix: the layers that objects on `layer` touch. Rows apply in order and both ways, so
/// a later row wins where two disagree.
struct LayerCollisions {
    static void Describe(TypeBuilder<LayerCollisions>& type);

    /// A layer name.
    std::string layer;
    LayerMask collidesWith = LayerMask::Everything();
};

/// The content's physics: gravity, the collision matrix and what queries do with triggers by default. The
/// application reads it from `Settings/Physics` when the content has one.
class PhysicsSettings final : public Asset {
public:
    static constexpr std::string_view path = "Settings/Physics";

    static void Describe(TypeBuilder<PhysicsSettings>& type);

    /// Metres per second squared.
    Vector3 gravity{0.0F, -9.81F, 0.0F};
    /// What a query with `QueryTriggers::UseGlobal` does.
    bool queriesHitTriggers = true;
    /// Layers not named here touch every layer.
    std::vector<LayerCollisions> collisions;
};

}  // namespace Engine
