#pragma once

#include <cstdint>

namespace Kestrova::Vortane::Game {

/// The kind of an enemy, by which the level's theme picks its material and the level its timing.
enum class EnemySpecification : std::int32_t {
    Common = 0,
    Jetpack = 1,
    Boss = 2,
};

}  // namespace Kestrova::Vortane::Game
