#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/type_builder.h"
#include "services/configuration/configurable.h"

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
        type.Field("LevelId", &LevelConfig::LevelId)
            .Field("PlayerSpecifications", &LevelConfig::PlayerSpecifications)
            .Field("EnemyHealthMultiplier", &LevelConfig::EnemyHealthMultiplier);
    }

    /// The key by which the order names the level.
    std::string LevelId;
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
    /// The number of the level to play next, or being played; from 1.
    virtual int GetCurrentLevelNumber() const = 0;
};

enum class OrderedLevelType { Tutorial = 0, Main = 1, Randomized = 2, Looped = 3 };

/// Which configuration a level number plays, and how the order reached it.
struct OrderedLevel {
    std::string LevelId;
    OrderedLevelType OrderType = OrderedLevelType::Main;
    /// 1 except for looped levels.
    int LoopNumber = 1;
};

/// The order of "levels_order": the tutorial levels, then the main ones, then the last main level again, a loop
/// over the tail of the main list, or a random main level.
struct StraightLevelsOrder {
    static void Describe(Engine::TypeBuilder<StraightLevelsOrder>& type) {
        type.Field("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled)
            .Field("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber)
            .Field("RandomEnabled", &StraightLevelsOrder::RandomEnabled)
            .Field("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber)
            .Field("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder)
            .Field("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder);
    }

    /// The level of a number from 1, kept once found, so that a random pick stands for the run. Throws Error when
    /// the order has no main level to play.
    const OrderedLevel& GetLevelOrder(int levelNumber) const;

    bool CyclingEnabled = false;
    /// From 1, in the main list.
    int CyclingStartNumber = 1;
    bool RandomEnabled = false;
    /// From 1, in the main list.
    int RandomStartNumber = 1;
    std::vector<std::string> TutorialLevelsOrder;
    std::vector<std::string> MainLevelsOrder;

private:
    mutable std::map<int, OrderedLevel> cache;
};

/// The levels' configuration: their order and every "level_" list merged into one.
class LevelBasedConfigs final {
public:
    static void DescribeConfig(Services::ConfigurableBuilder<LevelBasedConfigs>& type);

    StraightLevelsOrder LevelsOrder;
    std::vector<LevelConfig> LevelConfigs;
};

}  // namespace Kestrova::Vortane::Game
