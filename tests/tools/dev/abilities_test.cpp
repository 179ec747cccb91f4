#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/levels/area/level_main_view.h"
#include "game_run.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

/// What a played level showed of its ability.
struct Played {
    std::string area;
    /// Each point reached and each weapon selected, in order: "point Ledge", "weapon PW_Thunder".
    std::vector<std::string> events;
    bool completed = false;
};

/// From home into level `number` with the ice weapon, fought to its end as `play` fights.
Played Play(int number) {
    const Engine::Testing::TemporaryFolder folder;
    Played seen;
    Testing::RunGame(
        folder / "data", false,
        [number, &seen](Engine::Container& container) {
            Testing::StartLevelFromHome(container, number, "PW_Ice");
            auto& bus = container.Resolve<Engine::SignalBus>();
            bus.Subscribe<Vortane::Game::GameWindowCreated>([&container, &seen] {
                seen.area =
                    container.Resolve<Vortane::Game::ILevelViewProvider>().CurrentLevel()->GetObject().GetName();
            });
            bus.Subscribe<Vortane::Game::PointChanged>([&seen](const Vortane::Game::PointChanged& signal) {
                seen.events.push_back("point " + signal.Current->GetObject().GetName());
            });
            bus.Subscribe<Vortane::Game::WeaponSelected>(
                [&seen](const Vortane::Game::WeaponSelected& signal) { seen.events.push_back("weapon " + signal.Id); });
            bus.Subscribe<Vortane::Game::LevelCompleting>([&seen] { seen.completed = true; });
        },
        {}, "fight\n");
    return seen;
}

/// Each ability of the campaign waits behind the fight of its point: it is taken there, within reach of a tap, not
/// from afar on the way, and selects its weapon once; the level then goes on to its end.
TEST(Abilities, EachCampaignAbilityIsTakenAtItsOwnPointAndSelectsItsWeaponOnce) {
    struct Case {
        int level;
        std::string area;
        std::string point;
        std::string weapon;
    };
    const std::vector<Case> cases = {{13, "Area_13", "Shrine", "PW_Ice"},
                                     {14, "Area_14", "Finish", "PW_Fire"},
                                     {15, "Area_15", "Spires", "PW_Thunder"}};
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.area);
        const Played seen = Play(expected.level);
        EXPECT_EQ(seen.area, expected.area);
        EXPECT_TRUE(seen.completed);
        const auto selected = std::ranges::find(seen.events, "weapon " + expected.weapon);
        ASSERT_NE(selected, seen.events.end()) << "the ability was not taken";
        EXPECT_EQ(std::ranges::count(seen.events, "weapon " + expected.weapon), 1);
        const auto lastPoint =
            std::ranges::find_if(std::make_reverse_iterator(selected), seen.events.rend(),
                                 [](const std::string& event) { return event.starts_with("point "); });
        ASSERT_NE(lastPoint, seen.events.rend());
        EXPECT_EQ(*lastPoint, "point " + expected.point);
    }
}

}  // namespace
}  // namespace Kestrova::Dev
