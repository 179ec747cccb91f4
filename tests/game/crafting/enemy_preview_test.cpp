/*
 * Checks which enemy the crafting preview names as the current level changes. One provider is
 * resolved from a small container, and a table of cases then alters the level that provider reads.
 * The level's number varies too, to show that it has no say.
 */
#include "game/crafting/enemy_preview.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/inject/container.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"

namespace Kestrova::Vortane::Game {
namespace {

class FixedLevel final : public ILevelProvider {
public:
    int GetCurrentLevelNumber() const override { return level.LevelNumber; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    void MoveToNext() override {}
    void MoveTo(int /*levelNumber*/) override {}
    std::unique_ptr<Level> GetLevelByNumber(int /*levelNumber*/) override { return nullptr; }

    LevelConfig config;
    Level level;
};

/// The preview's enemy follows the current level's place in the configuration list, whatever its number.
TEST(EnemyPreviewProvider, SwitchesAtThePositionOfTheLevelsConfiguration) {
    FixedLevel current;
    LevelBasedConfigs configs;
    for (int i = 0; i < 12; ++i) {
        configs.LevelConfigs.push_back({.LevelId = "L" + std::to_string(i)});
    }
    CraftingEnemySettings settings;
    settings.worldOneEnemy = "Imp";
    settings.worldTwoEnemy = "Shooter";
    settings.worldTwoLevel = 10;
    Engine::Container container;
    // The loop below alters this object after the container has started, so the provider must read
    // the level on each call and keep no enemy from an earlier one.
    container.Bind<ILevelProvider>().FromInstance(current);
    container.Bind<LevelBasedConfigs>().FromInstance(configs);
    container.Bind<const CraftingEnemySettings>().FromInstance(settings);
    container.Bind<IEnemyPreviewProvider>().To<EnemyPreviewProvider>();
    container.Start();
    const auto& preview = container.Resolve<IEnemyPreviewProvider>();

    // With the switch at 10, L8 has index 8 and so stands ninth, giving Imp, while L9 stands tenth
    // and gives Shooter. A configuration outside the list, or none, falls back to Imp.
    const struct {
        std::optional<std::string> levelId;
        int levelNumber;
        std::string_view enemy;
    } cases[] = {
        {"L0", 1, "Imp"},         {"L8", 9, "Imp"},          {"L9", 10, "Shooter"},
        {"L11", 40, "Shooter"},   {"L3", 40, "Imp"},  // a looped level keeps its configuration's enemy
        {"Elsewhere", 12, "Imp"}, {std::nullopt, 12, "Imp"},
    };
    for (const auto& test : cases) {
        current.level.LevelNumber = test.levelNumber;
        // Cleared for each case, or the last one would keep the pointer set for the case before
        // it.
        current.level.Config = nullptr;
        if (test.levelId) {
            current.config.LevelId = *test.levelId;
            current.level.Config = &current.config;
        }
        EXPECT_EQ(preview.GetEnemyForCurrentLevel(), test.enemy) << test.levelId.value_or("no configuration");
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
