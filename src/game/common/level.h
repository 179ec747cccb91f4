#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/referable.h"
#include "engine/core/json.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

class PrefabArea;

/// What a level holds besides its points; the first of a level's list decides its icon and progress mark.
enum class LevelSpecifications : std::int32_t { Boss = 0, Chest = 1, None = 2 };

/// How the order reached a level: among the tutorials, the main levels, or past them at random or in a loop.
enum class OrderedLevelType : std::int32_t { Tutorial = 0, Main = 1, Randomized = 2, Looped = 3 };

/// The place of one level number in the order.
struct OrderedLevel {
    std::string LevelId;
    OrderedLevelType OrderType = OrderedLevelType::Main;
    /// 1, except for looped levels: how many times the loop has come round to this one.
    int LoopNumber = 1;

    bool operator==(const OrderedLevel&) const = default;
};

/// The player's values on one level.
struct PlayerSpecifications {
    static void Describe(Engine::TypeBuilder<PlayerSpecifications>& type) {
        type.Field("MaxHealth", &PlayerSpecifications::MaxHealth);
    }

    /// -1 keeps the base configuration's.
    int MaxHealth = -1;

    bool UseCustomMaxHealth() const { return MaxHealth != -1; }
};

/// What the configuration says of one level: one element of the merged "level_" list.
struct LevelConfig {
    static void Describe(Engine::TypeBuilder<LevelConfig>& type);

    /// True when the list of specifications is not empty.
    bool HasSpecifications() const { return !Specifications.empty(); }
    /// Sorts the specifications by their place in `basePriorityList`, keeping the order of equals; one that the list
    /// lacks goes first.
    void SetSpecificationsAccordingToPriorities(const std::vector<LevelSpecifications>& basePriorityList);

    /// The key by which the order names the level.
    std::string LevelId;
    /// The level's area: a scene name or a catalogue key.
    std::string AreaId;
    std::string WorldThemeId;
    std::vector<LevelSpecifications> Specifications;
    Game::PlayerSpecifications PlayerSpecifications;
    /// The factor of every enemy's health on the level.
    float EnemyHealthMultiplier = 1.0F;
    bool IsTutorial = false;
    /// Not configured: the order of the level built last with this config.
    OrderedLevel Order;
};

/// How one play of a level went, for the analytics.
struct CompletionData {
    Engine::UtcTime LevelStartTimeStamp{};
    Engine::UtcTime LevelEndTimeStamp{};
    bool IsLevelCompleted = false;
    std::string LevelEndCondition = "Not assigned";

    std::chrono::milliseconds GetDuration() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(LevelEndTimeStamp - LevelStartTimeStamp);
    }
};

/// One level being played, or to be played next. The level signals carry a reference to it, which goes stale when
/// another level becomes current.
class Level final : public Engine::Referable {
public:
    Level() = default;
    Level(int levelNumber, LevelConfig& config) : LevelNumber(levelNumber), Config(&config) {}

    /// Counted from 1 without end.
    int LevelNumber = 1;
    /// The configuration's record, which lives as long as the configuration; null when there is none.
    LevelConfig* Config = nullptr;
    /// The area's template, for a parent that instantiates areas; empty when the parent finds the area by its id.
    Engine::Template<PrefabArea> AreaPrefab;
    Game::CompletionData CompletionData;
};

/// The level that the player is on, saved from run to run.
class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;

    /// The number of the level to play next, or being played.
    virtual int GetCurrentLevelNumber() const = 0;
    /// Throws Error when no level could be built for the current number.
    virtual const Level& GetCurrentLevel() const = 0;
    virtual Level& GetCurrentLevel() = 0;
    /// MoveTo the number after the current one.
    virtual void MoveToNext() = 0;
    /// Builds the level of that number, makes it current and asks for a save. Throws Error, and changes nothing, when
    /// the level cannot be built.
    virtual void MoveTo(int levelNumber) = 0;
    /// A new level of that number, without changing the current one.
    virtual std::unique_ptr<Level> GetLevelByNumber(int levelNumber) = 0;
};

/// The configured levels, in the order in which the configuration merged them.
class ILevelConfigProvider {
public:
    virtual ~ILevelConfigProvider() = default;

    /// The first config of that id (exact, case-sensitive). Throws Error when there is none.
    virtual LevelConfig& GetConfigFor(std::string_view levelId) = 0;
    /// Those that pass `condition`, in their order.
    virtual std::vector<const LevelConfig*> GetSpecificConfigs(
        const std::function<bool(const LevelConfig&)>& condition) const = 0;
    virtual const std::vector<LevelConfig>& GetAllConfigs() const = 0;
};

namespace Detail {
/// The rules of a level config beyond the types of its fields; fails on the field.
void CheckLevelConfig(const LevelConfig& config, const Engine::DataNode& node);
}  // namespace Detail

}  // namespace Kestrova::Vortane::Game

/// A level config is read as its record, then checked.
template <>
struct Engine::FieldTraits<Kestrova::Vortane::Game::LevelConfig> {
    using Record = Kestrova::Vortane::Game::LevelConfig;
    static void Read(const DataNode& node, Record& value, LoadContext& context) {
        Detail::ReadRecord(TypeOf<Record>(), &value, node, context);
        Kestrova::Vortane::Game::Detail::CheckLevelConfig(value, node);
    }
    static void Copy(Record& target, const Record& source, CloneContext& context) {
        Detail::CopyRecord(TypeOf<Record>(), &target, &source, context);
    }
    static Json Write(const Record& value, WriteContext& context) {
        return Detail::WriteRecord(TypeOf<Record>(), &value, context);
    }
};
