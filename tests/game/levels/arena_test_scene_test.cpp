/*
 * Plays arena fights on a copy of the game's content, frame by frame, and checks what they cause
 * and leave behind: lost health, deaths, log lines, tasks, tweens and objects. A test writes a
 * scene or takes one from the content, starts the services, loads the scene and then steps frames
 * through RunUntil() until a condition holds or the game time is used up. Start() joins the two
 * phases; the unloading test calls StartServices() and Load() apart, so that it can count what is
 * alive between them. Tests with several rounds drop the application at the end of each one.
 */
#include "game/levels/arena_test_scene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/async/frame.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/tween/tweens.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The game's baked content and its services started as a test scene opened alone has them, on a virtual clock.
class Arena : public ::testing::Test {
protected:
    // The content is copied because tests add scenes of their own to it. The members are built
    // before this body runs, so the folder is there already.
    Arena() { std::filesystem::copy(VORTANE_CONTENT, folder / "content", std::filesystem::copy_options::recursive); }

    void Start(const std::string& scene) {
        StartServices();
        Load(scene);
    }
    void StartServices() {
        // The fixed seed and the virtual clock make a fight run the same way each time. The new
        // application is built before the old pointer lets go, so a test that starts again resets
        // `application` first, or two would be alive at once.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = [](Engine::TypeRegistry& registry) { Vortane::AddTypes(registry); },
        });
        InstallServices(*application);
    }
    void Load(const std::string& scene) {
        application->GetSceneLoader().LoadScene(scene);
        // Steps frames until the arena's component can be found, at most 600 of them, which is ten
        // seconds at 60 frames a second.
        for (int i = 0; i < 600 && arena() == nullptr; ++i) {
            application->RunFrame();
        }
        ASSERT_NE(arena(), nullptr);
    }
    /// A small arena: one island, the player with the fire weapon, and one enemy five metres ahead.
    void WriteArenaOf(const std::string& enemyId) const {
        // The text is a format string, so its own braces are doubled and {0} takes the enemy's id.
        // The player's point at z -1.8 and the enemy's place at z 3.5 are 5.3 apart. The file name
        // is the same for each id, so a later call replaces the scene of an earlier one.
        Engine::WriteFile(folder / "content/Scenes/ArenaOne.json", Engine::Format(R"({{"roots": [
            {{"name": "Camera", "components": [{{"type": "Camera"}}, {{"type": "CameraBrain"}}]}},
            {{"extends": "World/Props/Island", "name": "Island"}},
            {{"name": "Point", "id": "point", "position": [0, 0.05, -1.8], "components": [{{"type": "Point"}}]}},
            {{"name": "Arena", "components": [{{"type": "ArenaTestScene", "playerPoint": "#point", "delay": 0.2,
               "weapons": ["PW_Ice", "PW_Fire"], "enemies": [{{"enemyId": "{0}", "place": "#place"}}]}}],
             "children": [{{"name": "Place", "id": "place", "position": [0, 0.05, 3.5], "rotation": [0, 180, 0]}}]}}]}})",
                                                                                  enemyId));
    }
    // Looks the arena up anew at each call and gives null while none is loaded, so it can be asked
    // during loading.
    ArenaTestScene* arena() const {
        const std::vector<ArenaTestScene*> found = application->GetWorld().FindComponents<ArenaTestScene>();
        return found.empty() ? nullptr : found.front();
    }
    /// Runs frames until the condition holds, for at most `seconds` of game time; whether it held.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        // Time is counted as 60 frames a second: 2.0 seconds are 120 frames. The condition is
        // asked before each frame and once more after the last, so a condition that the last frame
        // fulfils still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (condition()) {
                return true;
            }
            application->RunFrame();
        }
        return condition();
    }
    /// Active objects, leaving out the pool's own, which is made at its first use and keeps idle effects for good.
    std::size_t CountObjects() const {
        const std::vector<Engine::Transform*> all = application->GetWorld().FindComponents<Engine::Transform>(false);
        return static_cast<std::size_t>(std::ranges::count_if(
            all, [](const Engine::Transform* each) { return each->GetObject().GetName() != "Pool"; }));
    }
    // Counts the lines that contain the text anywhere, so a line may say more than the text given.
    int CountLogged(std::string_view text) const {
        const std::vector<std::string> lines = log.GetTexts(Engine::Log::Level::Log);
        return static_cast<int>(std::ranges::count_if(
            lines, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Members are destroyed in reverse order, so the application ends while its folder and the log
    // capture still exist. Keep it declared after them.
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
        // Taken once the fight is on. The test asks for any loss of health, so it does not depend
        // on how hard each kind of enemy hits.
        const int full = player->GetDamageHandler().CurrentHealth();
        EXPECT_TRUE(RunUntil([player, full] { return player->GetDamageHandler().CurrentHealth() < full; }, 30.0));
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
        // Ends this round's world before the next application is built; `player` must not be used
        // after it.
        application.reset();
    }
}

TEST_F(Arena, TheMeteorRainFallsOnTheArenasEnemiesAsOnAPointsAndHandsTheFireBack) {
    // Written without Format(), so the braces are single here. The imp's place at z 9 is 10.8 from
    // the player's point, about twice as far as in the small arena. PW_Fire is in the list because
    // it is the weapon that has to come back.
    Engine::WriteFile(folder / "content/Scenes/ArenaMeteor.json", R"({"roots": [
        {"name": "Camera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
        {"extends": "World/Props/Island", "name": "Island"},
        {"name": "Point", "id": "point", "position": [0, 0.05, -1.8], "components": [{"type": "Point"}]},
        {"name": "Arena", "components": [{"type": "ArenaTestScene", "playerPoint": "#point", "delay": 0.2,
           "weapons": ["PW_Meteor", "PW_Fire"], "enemies": [{"enemyId": "ImpEnemy", "place": "#place"}]}],
         "children": [{"name": "Place", "id": "place", "position": [0, 0.05, 9], "rotation": [0, 180, 0]}]}]})");
    Start("ArenaMeteor");
    ASSERT_TRUE(RunUntil([this] { return arena()->IsFighting(); }, 10.0));
    PlayerCharacterView* player = arena()->GetPlayer();
    const Engine::Ref<EnemyCharacterView> imp = arena()->GetEnemies().front();
    // No TryAttack() follows: selecting the weapon is all that the test does before the imp has to
    // die. The result is dropped because the weapon in hand is checked below.
    static_cast<void>(player->GetWeaponSelector().SelectWeapon("PW_Meteor"));
    EXPECT_TRUE(RunUntil([&imp] { return imp->Status == EnemyStatus::IsDead; }, 4.0)) << "struck by the meteors";
    // The test does not select PW_Fire itself, so the change back has to come from the game.
    EXPECT_TRUE(RunUntil(
        [player] { return player->GetWeaponSelector().GetArsenal().GetCurrentWeapon()->GetId() == "PW_Fire"; }, 2.0));
    // Exactly one line: further meteors on the same imp must not report its death again.
    EXPECT_EQ(CountLogged("The arena's ImpEnemy dies."), 1);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(Arena, TheFourEnemiesKillThePlayerOnceWithoutAnError) {
    // This scene comes from the copied content and is not written by the test.
    Start("ArenaTest");
    ASSERT_TRUE(RunUntil([this] { return arena()->IsFighting(); }, 10.0));
    EXPECT_EQ(arena()->GetEnemies().size(), 4U);
    PlayerCharacterView* player = arena()->GetPlayer();
    // The test gives the player no orders, so the four enemies have up to 120 seconds, or 7200
    // frames, to kill it.
    ASSERT_TRUE(RunUntil([player] { return !player->IsAlive(); }, 120.0));
    // A condition that never holds simply runs the frames: 180 here, in which later hits on the
    // dead player could report a second death.
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(CountLogged("The arena's player dies."), 1);
    // The health has to stop at zero and not go below it, whatever the last hits took.
    EXPECT_EQ(player->GetDamageHandler().CurrentHealth(), 0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(Arena, UnloadingItAtAnyFrameOfAnAttackSwapOrDeathLeavesNoTaskTweenOrObject) {
    WriteArenaOf("ImpEnemy");
    // 5 and 20: the first throw on its way and in flight; 45: the swap to ice; 75 and 110: the second throw, the
    // imp's death and its dissolve.
    for (const int frames : {0, 5, 20, 45, 75, 110, 160}) {
        SCOPED_TRACE(frames);
        StartServices();
        // The services' own waits of the start-up end first.
        RunUntil([] { return false; }, 2.0);
        // The counts are taken with the services running and before the arena is loaded, so
        // whatever is above them after the unloading belongs to the arena.
        const std::size_t objects = CountObjects();
        const std::int64_t tasks = Engine::Frame::CountLive();
        const std::size_t tweens = Engine::Tweens::Current().CountAlive();
        Load("ArenaOne");
        ASSERT_TRUE(RunUntil([this] { return arena()->IsFighting(); }, 10.0));
        PlayerCharacterView& player = *arena()->GetPlayer();
        const Engine::ScreenSize screen = application->GetScreenSize();
        // Given as shares of the screen, so the tap does not depend on its size: on a screen of
        // 1000 by 2000 it is at (500, 900).
        const Engine::Vector2 imp{screen.width * 0.5F, screen.height * 0.45F};
        // `frames` is how many frames are played before the unloading, so it also decides which
        // orders are given. With 0 there is no attack; with 45 the attack at 0 and the swap at 40
        // are made; with 75 the second attack at 60 is added; with 110 the swap back at 80 is made
        // too.
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == 0 || frame == 60) {
                player.GetControl().TryAttack(imp);
            }
            if (frame == 40) {
                player.GetWeaponSelector().SelectWeapon("PW_Ice");
            }
            if (frame == 60 + 20) {
                player.GetWeaponSelector().SelectWeapon("PW_Fire");
            }
            application->RunFrame();
        }
        // The task is kept so that the frames below can run until the unloading has finished.
        const Engine::Task<> unloading =
            application->GetSceneLoader().UnloadScene(*application->GetWorld().FindScene("ArenaOne"));
        ASSERT_TRUE(RunUntil([&unloading] { return unloading.IsCompleted(); }, 2.0));
        // Long enough for an effect that the pool lent to end and go back.
        RunUntil([] { return false; }, 2.0);
        // The lambda runs only when the counts differ, and names the objects for the message. It
        // does not leave out the pool, so "Pool" may be listed though it is not counted.
        EXPECT_EQ(CountObjects(), objects) << [this] {
            std::string names;
            for (Engine::Transform* left : application->GetWorld().FindComponents<Engine::Transform>(false)) {
                names += left->GetObject().GetName() + " ";
            }
            return names;
        }();
        // Some waits of the services end meanwhile; none of the arena's may stay.
        EXPECT_LE(Engine::Frame::CountLive(), tasks);
        EXPECT_EQ(Engine::Tweens::Current().CountAlive(), tweens);
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
        // The next round starts its services anew and takes its own counts, so nothing of this one
        // may live on.
        application.reset();
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
