#pragma once

#include <string>
#include <vector>

#include "game/common/level.h"
#include "game/common/levels_validation.h"

namespace Kestrova::Vortane::Game {

/// Matches every config's area id with the area templates of "Levels/Generated": a config with no area or with
/// several is an error, an area that no config uses a warning.
class PrefabLevelsValidator final : public ILevelsValidator {
public:
    std::string Validate(const std::vector<LevelConfig>& configs) override;
};

}  // namespace Kestrova::Vortane::Game
