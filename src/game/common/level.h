#pragma once

#include <memory>
#include <string>

namespace Kestrova::Vortane::Game {

/// One level's values from the configuration.
struct LevelConfig {
    /// The key by which the order names the level.
    std::string LevelId;
    /// Every enemy's health on the level is multiplied by it and rounded up.
    float EnemyHealthMultiplier = 1.0F;
};

/// The level being played, or to be played next.
struct Level {
    /// From 1.
    int LevelNumber = 1;
    /// Empty when the order names no configuration.
    std::shared_ptr<const LevelConfig> Config;
};

/// Which level is current.
class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;

    virtual int CurrentLevelNumber() const = 0;
    /// Null before the first level is chosen.
    virtual const Level* CurrentLevel() const = 0;
};

}  // namespace Kestrova::Vortane::Game
