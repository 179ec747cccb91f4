#pragma once

#include <optional>

#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// The player's record in a level's configuration.
struct PlayerSpecifications {
    static void Describe(Engine::TypeBuilder<PlayerSpecifications>& type) {
        type.Field("MaxHealth", &PlayerSpecifications::MaxHealth);
    }

    /// -1 keeps the base configuration's.
    int MaxHealth = -1;

    bool UseCustomMaxHealth() const { return MaxHealth != -1; }
};

/// What the configuration says of one level.
struct LevelConfig {
    static void Describe(Engine::TypeBuilder<LevelConfig>& type) {
        type.Field("PlayerSpecifications", &LevelConfig::PlayerSpecifications)
            .Field("EnemyHealthMultiplier", &LevelConfig::EnemyHealthMultiplier);
    }

    PlayerSpecifications PlayerSpecifications;
    /// The factor of every enemy's health on the level.
    float EnemyHealthMultiplier = 1.0F;
};

/// One level of the game.
class Level {
public:
    /// Counted from 1.
    int LevelNumber = 1;
    /// Missing when the configuration has no record of the level.
    std::optional<LevelConfig> Config;
};

/// The level that is being played.
class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;

    virtual const Level& GetCurrentLevel() const = 0;
};

}  // namespace Kestrova::Vortane::Game
