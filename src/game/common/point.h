#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// How the player reaches a level point.
enum class MovementType : std::uint8_t {
    None = 0,
    Running = 1,
    Jumping = 2,
};

/// A stop of the level, and how the player gets there.
class Point final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Point>& type) {
        type.Field("targetMovementType", &Point::targetMovementType);
    }

    MovementType targetMovementType = MovementType::Jumping;
};

}  // namespace Kestrova::Vortane::Game
