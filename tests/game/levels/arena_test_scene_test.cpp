#include "game/levels/arena_test_scene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "game/common/damage_handler.h"
#include "game/player/character/player_character_view.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The game's baked content and its services started as a test scene opened alone has them, on a virtual clock.
class Arena : public ::testing::Test {
protected:
    Arena() { std::filesystem::copy(VORTANE_CONTENT, folder / "content", std::filesystem::copy_options::recursive); }

    void Start(const std::string& scene) {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = [](Engine::TypeRegistry& registry) { Vortane::AddTypes(registry); },
        });
        InstallServices(*application);
        application->GetSceneLoader().LoadScene(scene);
        for (int i = 0; i < 600 && arena() == nullptr; ++i) {
            application->RunFrame();
        }
        ASSERT_NE(arena(), nullptr);
    }
    /// A small arena: one island, the player with the fire weapon, and one enemy five metres ahead.
    void WriteArenaOf(const std::string& enemyId) const {
        Engine::WriteFile(folder / "content/Scenes/ArenaOne.json", Engine::Format(R"({{"roots": [
            {{"name": "Camera", "components": [{{"type": "Camera"}}, {{"type": "CameraBrain"}}]}},
            {{"extends": "World/Props/Island", "name": "Island"}},
            {{"name": "Point", "id": "point", "position": [0, 0.05, -1.8], "components": [{{"type": "Point"}}]}},
            {{"name": "Arena", "components": [{{"type": "ArenaTestScene", "playerPoint": "#point", "delay": 0.2,
               "weapons": ["PW_Fire"], "enemies": [{{"enemyId": "{0}", "place": "#place"}}]}}],
             "children": [{{"name": "Place", "id": "place", "position": [0, 0.05, 3.5], "rotation": [0, 180, 0]}}]}}]}})",
                                                                                  enemyId));
    }
    ArenaTestScene* arena() const {
        const std::vector<ArenaTestScene*> found = application->GetWorld().FindComponents<ArenaTestScene>();
        return found.empty() ? nullptr : found.front();
    }
    /// Runs frames until the condition holds, for at most `seconds` of game time; whether it held.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (condition()) {
                return true;
            }
            application->RunFrame();
        }
        return condition();
    }
    int CountLogged(std::string_view text) const {
        const std::vector<std::string> lines = log.GetTexts(Engine::Log::Level::Log);
        return static_cast<int>(std::ranges::count_if(
            lines, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(Arena, EachKindOfEnemyReachesThePlayerAndHurtsIt) {
    for (const char* enemyId : {"ImpEnemy", "ShooterEnemy", "FlyerEnemy", "BossEnemy"}) {
        SCOPED_TRACE(enemyId);
        WriteArenaOf(enemyId);
        Start("ArenaOne");
        ASSERT_TRUE(RunUntil([this] { return arena()->IsFighting(); }, 10.0)) << "the enemy never woke";
        ASSERT_EQ(arena()->GetEnemies().size(), 1U);
        PlayerCharacterView* player = arena()->GetPlayer();
        ASSERT_NE(player, nullptr);
        const int full = player->GetDamageHandler().CurrentHealth();
        EXPECT_TRUE(RunUntil([player, full] { return player->GetDamageHandler().CurrentHealth() < full; }, 30.0));
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
        application.reset();
    }
}

TEST_F(Arena, TheFourEnemiesKillThePlayerOnceWithoutAnError) {
    Start("ArenaTest");
    ASSERT_TRUE(RunUntil([this] { return arena()->IsFighting(); }, 10.0));
    EXPECT_EQ(arena()->GetEnemies().size(), 4U);
    PlayerCharacterView* player = arena()->GetPlayer();
    ASSERT_TRUE(RunUntil([player] { return !player->IsAlive(); }, 120.0));
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(CountLogged("The arena's player dies."), 1);
    EXPECT_EQ(player->GetDamageHandler().CurrentHealth(), 0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
