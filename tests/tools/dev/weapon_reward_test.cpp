#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "game/ads/ad_signals.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/reward/rewarded_weapons_queue.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "services/saves/save_packer.h"
#include "services/saves/saveable.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Game::ICraftedWeaponProvider;
using Vortane::Game::ILevelProvider;
using Vortane::Game::IRewardedQueueProvider;

/// Four levels played, the fifth crafted for and won, up to the weapon reward that its victory offers.
constexpr std::string_view toTheReward =
    "play 4\n"
    "craft\n"
    "fight\n"
    "until-window WeaponRewardWindow\n";

/// What the player met from the scene's start: each weapon stored for a next level, each end of a weapon-reward ad,
/// and each level started with the weapon in the hands; and what the queue offered as the last level started.
struct Journal {
    std::vector<std::string> lines;
    std::string nextOffer;
};

void RunAndNote(const std::filesystem::path& data, const std::string& script, Journal& journal,
                Engine::Json services = {}) {
    Testing::RunGame(
        data, false,
        [&journal](Engine::Container& container) {
            auto& bus = container.Resolve<Engine::SignalBus>();
            auto& levels = container.Resolve<ILevelProvider>();
            auto& queue = container.Resolve<IRewardedQueueProvider>();
            auto& views = container.Resolve<Vortane::Game::ILevelViewProvider>();
            container.Resolve<ICraftedWeaponProvider>().OnWeaponCrafted.Add(
                &journal, [&journal](const Vortane::Game::CraftedWeapon& weapon) {
                    journal.lines.push_back("stored " + weapon.Id);
                });
            bus.Subscribe<Vortane::Game::RewardedAdWatched>([&journal](const Vortane::Game::RewardedAdWatched& ad) {
                if (ad.placement == "WeaponReward") {
                    journal.lines.push_back(Engine::Format("ad {0}", static_cast<int>(ad.result)));
                }
            });
            bus.Subscribe<Vortane::Game::LevelStarted>([&journal, &levels, &queue, &views] {
                const Vortane::Game::LevelMainView* level = views.CurrentLevel();
                const Vortane::Game::PlayerCharacterView* player = level != nullptr ? level->GetPlayer() : nullptr;
                const Vortane::Game::PlayerWeapon* weapon =
                    player != nullptr ? player->GetWeaponSelector().GetArsenal().GetCurrentWeapon() : nullptr;
                journal.lines.push_back(Engine::Format("level {0} with {1}", levels.GetCurrentLevelNumber(),
                                                       weapon != nullptr ? weapon->GetId() : std::string("nothing")));
                journal.nextOffer = queue.GetNextWeaponId();
            });
        },
        std::move(services), script);
}

/// The lines from the start of level 5 on.
std::vector<std::string> FromLevel5(const Journal& journal) {
    const auto start =
        std::ranges::find_if(journal.lines, [](const std::string& line) { return line.starts_with("level 5 with "); });
    EXPECT_NE(start, journal.lines.end()) << Engine::Join(journal.lines, "\n");
    return {start == journal.lines.end() ? start : start + 1, journal.lines.end()};
}

TEST(WeaponReward, AWatchedAdAfterLevel5GivesTheBubbleThatLevel6StartsWithoutACraftAndTheQueueMovesOn) {
    const Engine::Testing::TemporaryFolder folder;
    Journal journal;
    RunAndNote(folder / "data", std::string(toTheReward) + "press Get\nuntil-log \"Loading level 6\"\nwait 8\n",
               journal);
    EXPECT_EQ(FromLevel5(journal), (std::vector<std::string>{"ad 0", "stored PW_Bubble", "level 6 with PW_Bubble"}));
    EXPECT_EQ(journal.nextOffer, "PW_Shark");

    const Engine::Json saved = Vortane::Services::SavePacker{Vortane::Services::SaveKeySettings()}.Unpack(
        Engine::ReadFile(folder / "data" / "save.dat"));
    const Engine::Json* section = saved.Find("RewardedWeapons");
    ASSERT_NE(section, nullptr) << Engine::ToJsonText(saved);
    const Engine::Json& received = (*section)["ReceivedWeapons"];
    ASSERT_EQ(received.Size(), 1U) << Engine::ToJsonText(*section);
    EXPECT_EQ(received[0]["Id"].GetString(), "PW_Bubble");
    EXPECT_EQ(received[0]["EntriesAmount"].GetInteger(), 1);
}

/// The ads end closed, failed and only clicked in turn, then the player passes the offer by with a double tap on
/// skip: nothing is stored, level 6, not 7, comes next and needs a craft of its own, and the bubble is still what
/// the queue offers.
TEST(WeaponReward, AClosedAFailedOrAClickedAdAndTheSkipGiveNothingAndLevel6IsCraftedFor) {
    const Engine::Testing::TemporaryFolder folder;
    Journal journal;
    Engine::Json outcomes = Engine::Json::Array();
    for (const char* outcome : {"close", "fail", "click"}) {
        outcomes.PushBack(Engine::Json(outcome));
    }
    Engine::Json ads = Engine::Json::Object();
    ads.Set("outcomes", std::move(outcomes));
    Engine::Json services = Engine::Json::Object();
    services.Set("ads", std::move(ads));
    // Interstitials would take the outcomes first: the no-ads flag of a save keeps them off and leaves rewarded ads.
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    Testing::RunGame(
        folder / "data", false,
        [](Engine::Container& container) { container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave(); }, {},
        "wait 1\n");
    Engine::Json document = packer.Unpack(Engine::ReadFile(folder / "data" / "save.dat"));
    ASSERT_NE(document.Find("Ads"), nullptr);
    document.Find("Ads")->Set("ShouldDisable", true);
    Engine::WriteFile(folder / "data" / "save.dat", packer.Pack(document));

    RunAndNote(folder / "data",
               std::string(toTheReward) +
                   "press Get\nwait 3\npress Get\nwait 3\npress Get\nwait 3\npress Skip\npress Skip\ncraft\nwait 3\n",
               journal, std::move(services));
    const std::vector<std::string> lines = FromLevel5(journal);
    ASSERT_EQ(lines.size(), 5U) << Engine::Join(lines, "\n");
    EXPECT_EQ(lines[0], "ad 1") << "closed";
    EXPECT_NE(lines[1], "ad 0") << "failed";
    EXPECT_TRUE(lines[1].starts_with("ad ")) << lines[1];
    EXPECT_EQ(lines[2], "ad 6") << "clicked";
    EXPECT_TRUE(lines[3].starts_with("stored PW_")) << "a craft at home";
    EXPECT_EQ(lines[4], "level 6 with " + lines[3].substr(std::string_view("stored ").size()));
    for (const std::string_view rewarded : {"PW_Bubble", "PW_Shark", "PW_Porcupine"}) {
        EXPECT_EQ(lines[3].find(rewarded), std::string::npos);
    }
    EXPECT_EQ(journal.nextOffer, "PW_Bubble");
}

}  // namespace
}  // namespace Kestrova::Dev
