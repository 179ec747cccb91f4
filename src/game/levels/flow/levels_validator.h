#pragma once

#include <string>
#include <vector>

#include "game/common/level.h"

namespace Kestrova::Vortane::Game {

/// Checks the level configs against the area templates.
class ILevelsValidator {
public:
    virtual ~ILevelsValidator() = default;
    /// A report for the designers, in rich text; it throws nothing.
    virtual std::string Validate(const std::vector<LevelConfig>& configs) = 0;
};

/// Matches every config's area id with the area templates of "Levels/Generated": a config with no area or with
/// several is an error, an area that no config uses a warning.
class PrefabLevelsValidator final : public ILevelsValidator {
public:
    std::string Validate(const std::vector<LevelConfig>& configs) override;
};

}  // namespace Kestrova::Vortane::Game
