#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

/// The section "LevelSave": the number of the level to play next.
struct LevelSave final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "LevelSave";
    static void Describe(Engine::TypeBuilder<LevelSave>& type) { type.Field("Level", &LevelSave::Level); }

    int Level = 1;
};

/// Makes the level of a number.
class ILevelBuilder {
public:
    virtual ~ILevelBuilder() = default;
    /// Throws Error when the order or the configs have no level for the number.
    virtual std::unique_ptr<Level> BuildLevel(int levelNumber) = 0;
    /// The area template of that id from "Levels/Generated/", loaded once. Throws Error when there is none, and for
    /// an id that would leave the content folder.
    virtual Engine::Template<PrefabArea> GetArea(std::string_view areaId) = 0;
};

/// Builds a level from the config that the order names for its number, and notes that order in the config.
class PrefabLevelBuilder final : public ILevelBuilder {
public:
    static void Describe(Engine::TypeBuilder<PrefabLevelBuilder>& type) {
        type.Inject(&PrefabLevelBuilder::configs).Inject(&PrefabLevelBuilder::levelConfigProvider);
    }

    /// Leaves the level's area template empty: the level parent finds the area by its id.
    std::unique_ptr<Level> BuildLevel(int levelNumber) override;
    Engine::Template<PrefabArea> GetArea(std::string_view areaId) override;

    /// The folder of the area templates.
    static constexpr std::string_view areasFolder = "Levels/Generated/";

private:
    Engine::Injected<LevelBasedConfigs> configs;
    Engine::Injected<ILevelConfigProvider> levelConfigProvider;
    std::map<std::string, Engine::Template<PrefabArea>, std::less<>> areas;
};

/// The level configs of the level framework's configuration.
class LevelConfigProvider final : public ILevelConfigProvider {
public:
    static void Describe(Engine::TypeBuilder<LevelConfigProvider>& type) { type.Inject(&LevelConfigProvider::configs); }

    LevelConfig& GetConfigFor(std::string_view levelId) override;
    std::vector<const LevelConfig*> GetSpecificConfigs(
        const std::function<bool(const LevelConfig&)>& condition) const override;
    const std::vector<LevelConfig>& GetAllConfigs() const override { return configs->LevelConfigs; }

private:
    Engine::Injected<LevelBasedConfigs> configs;
};

/// The current level, saved as its number. A first start plays level 1; every move asks for a save.
class LevelProvider final : public Services::SaveableComponent<LevelSave>, public ILevelProvider {
public:
    static void Describe(Engine::TypeBuilder<LevelProvider>& type) {
        type.Base<Services::SaveableComponent<LevelSave>>().Inject(&LevelProvider::levelBuilder);
    }

    int GetCurrentLevelNumber() const override { return currentLevelNumber; }
    const Level& GetCurrentLevel() const override;
    Level& GetCurrentLevel() override;
    void MoveToNext() override { MoveTo(currentLevelNumber + 1); }
    void MoveTo(int levelNumber) override;
    std::unique_ptr<Level> GetLevelByNumber(int levelNumber) override { return levelBuilder->BuildLevel(levelNumber); }

    std::shared_ptr<LevelSave> Serialize() override;
    /// Throws Error when no level can be built for the saved number.
    void Deserialize(const LevelSave& save, Engine::UtcTime lastSaveTime) override;

private:
    Engine::Injected<ILevelBuilder> levelBuilder;
    int currentLevelNumber = 1;
    /// Null until a level has been built for the number.
    std::unique_ptr<Level> currentLevel;
};

}  // namespace Kestrova::Vortane::Game
