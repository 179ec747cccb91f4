#pragma once

#include <cstdint>
#include <limits>

#include "engine/async/ref.h"
#include "engine/core/math.h"

namespace Engine {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggers : std::uint8_t {
    /// As the physics settings say (`queriesHitTriggers`).
    UseGlobal,
    Collide,
    Ignore,
};

/// Far enough for any level; longer queries are cut here, where single precision still places a hit within a
/// centimetre.
constexpr float maxQueryDistance = 100000.0F;

/// What a query found.
struct RaycastHit {
    Ref<Collider> collider;
    /// The body the collider moves with; empty for a static collider.
    Ref<Rigidbody> body;
    /// World space. For a cast that starts overlapping the collider: the point of the collider nearest to the start.
    Vector3 point{0.0F};
    /// Unit length, facing the query. Opposite to the direction for a cast that starts overlapping.
    Vector3 normal{0.0F};
    /// Along the query from its origin, in metres; 0 where a cast starts overlapping.
    float distance = 0.0F;
};

}  // namespace Engine
