#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level.h"
#include "game/common/levels_validation.h"
#include "services/configuration/configurable.h"

namespace Engine {
class Random;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Which level config each level number plays: the tutorials first, then the main levels, and past them the last
/// main level again, a loop over the main levels from `CyclingStartNumber` on, or a random main level from
/// `RandomStartNumber` on. The value of "levels_order".
class StraightLevelsOrder {
public:
    static void Describe(Engine::TypeBuilder<StraightLevelsOrder>& type);

    /// Throws Error for a number below 1 and for a number past the tutorials when there is no main level. A number
    /// keeps its place, also a random one, for as long as the order lives.
    const OrderedLevel& GetLevelOrder(int levelNumber);
    /// The same, drawing random picks from `random` in place of the application's source.
    const OrderedLevel& GetLevelOrder(int levelNumber, Engine::Random& random);

    bool CyclingEnabled = false;
    /// 1-based place in the main levels where the loop restarts.
    int CyclingStartNumber = 1;
    /// With cycling, a random main level in place of the loop.
    bool RandomEnabled = false;
    /// 1-based place in the main levels of the first that a random pick may give.
    int RandomStartNumber = 1;
    std::vector<std::string> TutorialLevelsOrder;
    std::vector<std::string> MainLevelsOrder;

private:
    const OrderedLevel& Lookup(int levelNumber, Engine::Random* random);
    /// Null `random` for the application's source.
    OrderedLevel Find(int levelNumber, Engine::Random* random) const;

    std::map<int, OrderedLevel> cache;
};

/// The waits of a level's life, in seconds; 0 waits for the next frame. The value of "levels_settings".
struct LevelSettings {
    static void Describe(Engine::TypeBuilder<LevelSettings>& type) {
        type.Field("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay)
            .Field("LevelEndDelay", &LevelSettings::LevelEndDelay)
            .Field("LevelFailDelay", &LevelSettings::LevelFailDelay)
            .Field("LevelCompleteDelay", &LevelSettings::LevelCompleteDelay);
    }

    /// Between the loading of the area and the level being ready to start.
    float LevelLoadingDelay = 0.0F;
    float LevelEndDelay = 0.0F;
    /// Before the level-failed window opens.
    float LevelFailDelay = 0.0F;
    /// Before the level-completed window opens.
    float LevelCompleteDelay = 0.0F;
};

/// The level framework's configuration, filled at start-up: the order ("levels_order"), the waits
/// ("levels_settings") and the level configs of every key that begins with "level_", merged in the configuration's
/// order. A value that does not read, or that breaks a rule of its record, is refused whole with an error that
/// names the key and the field; the shipped value then serves.
class LevelBasedConfigs final : public Services::IPostProcessable {
public:
    static void Describe(Engine::TypeBuilder<LevelBasedConfigs>& type) {
        type.Inject(&LevelBasedConfigs::LevelsValidator);
    }
    static void DescribeConfig(Services::ConfigurableBuilder<LevelBasedConfigs>& type);

    /// Logs an error for every level id of the order that no level config defines.
    void PostProcess() override;
    /// Logs the validator's report on the level configs.
    void PerformValidations();

    Engine::Injected<ILevelsValidator> LevelsValidator;

    StraightLevelsOrder LevelsOrder;
    Game::LevelSettings LevelSettings;
    std::vector<LevelConfig> LevelConfigs;
};

/// The weapon that a level starts with when nothing was crafted.
struct DefaultWeaponConfig {
    static void Describe(Engine::TypeBuilder<DefaultWeaponConfig>& type) {
        type.Field("WeaponId", &DefaultWeaponConfig::WeaponId);
    }

    std::string WeaponId;
};

/// The weapons' configuration, filled from "weapon_settings_default" at start-up.
class WeaponConfig final {
public:
    static void DescribeConfig(Services::ConfigurableBuilder<WeaponConfig>& type);

    Game::DefaultWeaponConfig DefaultWeaponConfig;
};

namespace Detail {
/// The rules of the order beyond the types of its fields; fails on the field.
void CheckLevelsOrder(const StraightLevelsOrder& order, const Engine::DataNode& node);
}  // namespace Detail

}  // namespace Kestrova::Vortane::Game

/// The order is read as its record, then checked.
template <>
struct Engine::FieldTraits<Kestrova::Vortane::Game::StraightLevelsOrder> {
    using Record = Kestrova::Vortane::Game::StraightLevelsOrder;
    static void Read(const DataNode& node, Record& value, LoadContext& context) {
        Detail::ReadRecord(TypeOf<Record>(), &value, node, context);
        Kestrova::Vortane::Game::Detail::CheckLevelsOrder(value, node);
    }
    static void Copy(Record& target, const Record& source, CloneContext& context) {
        Detail::CopyRecord(TypeOf<Record>(), &target, &source, context);
    }
    static Json Write(const Record& value, WriteContext& context) {
        return Detail::WriteRecord(TypeOf<Record>(), &value, context);
    }
};
