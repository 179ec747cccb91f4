#pragma once

#include <string>
#include <vector>

namespace Kestrova::Vortane::Game {

struct LevelConfig;

/// Checks the level configs against the area templates.
class ILevelsValidator {
public:
    virtual ~ILevelsValidator() = default;
    /// A report for the designers, in rich text; it throws nothing.
    virtual std::string Validate(const std::vector<LevelConfig>& configs) = 0;
};

}  // namespace Kestrova::Vortane::Game
