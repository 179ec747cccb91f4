#include "game/preview/weapons_preview.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/common/crafting_signals.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/crafting/crafting_scene.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/preview/weapon_debug_scene_window.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Game::EntryScenesParent;
using Vortane::Game::WeaponSceneForDebug;

/// What the preview showed: each weapon it put in the hands, with how many of that wave's enemies died before the
/// next weapon came, the progress label as each wave began, and each arrival home.
struct PreviewJournal {
    std::vector<std::string> weapons;
    std::vector<int> deaths;
    std::vector<std::string> progress;
    std::vector<std::string> craftIds;
    int homes = 0;
    bool previewLeft = false;
    bool homeLoaded = false;
    /// The most previews that the scenes held as a wave began, and how many they held when home had loaded again.
    std::size_t mostPreviews = 0;
    std::size_t previewsAtHome = 0;
};

void RunPreview(const std::filesystem::path& data, const std::string& script, PreviewJournal& journal) {
    Testing::RunGame(
        data, false,
        [&journal](Engine::Container& container) {
            auto& bus = container.Resolve<Engine::SignalBus>();
            bus.Subscribe<Vortane::Game::WeaponSelected>(
                [&journal, &container](const Vortane::Game::WeaponSelected& signal) {
                    WeaponSceneForDebug* preview = container.Resolve<EntryScenesParent>().GetInstantiatedWeaponScene();
                    if (preview == nullptr) {
                        return;
                    }
                    journal.craftIds = preview->GetSelector().CraftIds;
                    journal.mostPreviews = std::max(
                        journal.mostPreviews, Engine::World::Current().FindComponents<WeaponSceneForDebug>().size());
                    journal.weapons.push_back(signal.Id);
                    journal.deaths.push_back(0);
                    const std::size_t wave = journal.deaths.size() - 1;
                    for (const auto& enemy : preview->ShootdownPreviewer->enemiesSpawner->Enemies) {
                        enemy->OnDied.Add(
                            &journal, [&journal, wave](Vortane::Game::EnemyCharacterView&) { ++journal.deaths[wave]; });
                    }
                    auto* window = Engine::World::Current().FindComponent<Vortane::Game::WeaponDebugSceneWindow>();
                    journal.progress.push_back(window != nullptr ? window->progressLabel->GetText() : "no window");
                });
            bus.Subscribe<Vortane::Game::SwitchingToHome>([&journal, &container] {
                ++journal.homes;
                journal.previewLeft = container.Resolve<EntryScenesParent>().GetInstantiatedWeaponScene() == nullptr;
            });
            bus.Subscribe<Vortane::Game::CraftSceneLoaded>([&journal] {
                journal.homeLoaded = journal.homes == 2;
                journal.previewsAtHome = Engine::World::Current().FindComponents<WeaponSceneForDebug>().size();
            });
        },
        {}, script, Engine::Identity::Developer());
}

/// From home, the developer opens the preview: it walks through every craftable weapon in receipt order, each
/// against a wave of three imps that its automatic taps kill, starts over after the last, and the home button
/// takes the developer back to a home that loads afresh.
TEST(WeaponsPreview, OpensFromHomeAttacksWithEveryWeaponInTurnAndGoesBackHome) {
    const Engine::Testing::TemporaryFolder folder;
    PreviewJournal journal;
    RunPreview(folder / "data",
               "until-window CraftingWindow\n"
               "weapons-preview\n"
               "until-window WeaponDebugSceneWindow 10\n"
               "wait 120\n"
               "press Exit\n"
               "until-window CraftingWindow 20\n"
               "wait 1\n",
               journal);

    ASSERT_GE(journal.craftIds.size(), 2U);
    const std::size_t count = journal.craftIds.size();
    ASSERT_GT(journal.weapons.size(), count) << Engine::Join(journal.weapons, ", ");
    int deaths = 0;
    const std::size_t waves = journal.weapons.size() - 1;
    for (std::size_t wave = 0; wave < waves; ++wave) {
        EXPECT_EQ(journal.weapons[wave], journal.craftIds[wave % count]) << "wave " << wave;
        EXPECT_EQ(journal.progress[wave], Engine::Format("{0} of {1}", wave % count + 1, count)) << "wave " << wave;
        // A slow shot may still be on its way when the next wave takes the last one's imps away.
        EXPECT_GE(journal.deaths[wave], 1) << journal.weapons[wave] << " in wave " << wave;
        deaths += journal.deaths[wave];
    }
    EXPECT_GE(deaths, static_cast<int>(waves * 3 * 4 / 5)) << Engine::Join(journal.weapons, ", ");
    // Home once at the start and once on leaving the preview, which had gone by then.
    EXPECT_EQ(journal.homes, 2);
    EXPECT_TRUE(journal.previewLeft);
    EXPECT_TRUE(journal.homeLoaded);
}

/// Asking for the preview again while it shows keeps the one that the window drives, so leaving it leaves none.
TEST(WeaponsPreview, AskedForAgainWhileItShowsKeepsOnePreviewThatLeavesWithIt) {
    const Engine::Testing::TemporaryFolder folder;
    PreviewJournal journal;
    RunPreview(folder / "data",
               "until-window CraftingWindow\n"
               "weapons-preview\n"
               "until-window WeaponDebugSceneWindow 10\n"
               "wait 2\n"
               "weapons-preview\n"
               "wait 3\n"
               "press Exit\n"
               "until-window CraftingWindow 20\n"
               "wait 1\n",
               journal);

    ASSERT_GE(journal.weapons.size(), 3U) << "the preview ran on";
    EXPECT_EQ(journal.mostPreviews, 1U);
    EXPECT_TRUE(journal.homeLoaded);
    EXPECT_EQ(journal.previewsAtHome, 0U);
}

/// The player's build has no weapons preview: a script that asks for it fails, saying how to run it instead.
TEST(WeaponsPreview, IsRefusedToAScriptRunAsThePlayersBuild) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content" / "Scenes" / "Splash.json", R"({"roots": []})");
    const Engine::Testing::ProgramResult result = Engine::Testing::RunProgram(
        VORTANE_DEV_PROGRAM, {"run", "-", "--content-dir", folder / "content"}, "frames 2\nweapons-preview\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.output.ends_with(
        "ERROR standard input:2: weapons-preview is a developer's tool: run the script with --developer.\n"))
        << result.output;
}

}  // namespace
}  // namespace Kestrova::Dev
