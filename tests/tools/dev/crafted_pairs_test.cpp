#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/levels/area/level_main_view.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "services/saves/save_packer.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Dev {
namespace {

/// A save of a player on level 18 who kept only the starting crystal: the start grants the crystal of every level
/// passed, so home offers the crystals of the first seventeen levels.
std::string SaveOnLevel18() {
    Engine::Json document = Engine::ParseJson(R"({"header": {"saveDate": "2026-05-01T12:30:00.000Z",
        "serializationVersion": 8}, "Wallet": {"accounts": [{"currency": "CrystalFire", "amount": 1.0, "spent": 0.0}]},
        "LevelSave": {"Level": 18}})",
                                              "save");
    return Vortane::Services::SavePacker{Vortane::Services::SaveKeySettings()}.Pack(document);
}

/// What the player met: each weapon stored at home, each level started with the weapon in the hands, and each
/// level won; and how many enemies died.
struct Journal {
    std::vector<std::string> lines;
    int kills = 0;
};

void Note(Engine::Container& container, Journal& journal) {
    auto& bus = container.Resolve<Engine::SignalBus>();
    auto& levels = container.Resolve<Vortane::Game::ILevelProvider>();
    auto& views = container.Resolve<Vortane::Game::ILevelViewProvider>();
    container.Resolve<Vortane::Game::ICraftedWeaponProvider>().OnWeaponCrafted.Add(
        &journal,
        [&journal](const Vortane::Game::CraftedWeapon& weapon) { journal.lines.push_back("stored " + weapon.Id); });
    bus.Subscribe<Vortane::Game::LevelStarted>([&journal, &levels, &views] {
        const Vortane::Game::LevelMainView* level = views.CurrentLevel();
        const Vortane::Game::PlayerCharacterView* player = level != nullptr ? level->GetPlayer() : nullptr;
        const Vortane::Game::PlayerWeapon* weapon =
            player != nullptr ? player->GetWeaponSelector().GetArsenal().GetCurrentWeapon() : nullptr;
        journal.lines.push_back(Engine::Format("level {0} with {1}", levels.GetCurrentLevelNumber(),
                                               weapon != nullptr ? weapon->GetId() : std::string("nothing")));
    });
    bus.Subscribe<Vortane::Game::EnemyDied>([&journal] { ++journal.kills; });
    bus.Subscribe<Vortane::Game::LevelCompleting>(
        [&journal, &levels] { journal.lines.push_back(Engine::Format("won {0}", levels.GetCurrentLevelNumber())); });
}

/// Pairs of crystals that no level before the 18th gave together, chosen at home: each crafts the weapon that its
/// two elements suggest, which is in the hands when level 18 starts and wins it.
TEST(CraftedPairs, APlayerCraftsFromNewPairsAtHomeAndWinsTheNextLevelWithThem) {
    const struct {
        const char* first;
        const char* second;
        std::string weapon;
    } cases[] = {
        {"CrystalWater", "CrystalThunder", "PW_ElectricWater"},
        {"CrystalDragon", "CrystalIce", "PW_IceDragon"},
        {"CrystalIce", "CrystalMagic", "PW_IceMagicTransformer"},
        {"CrystalMoney", "CrystalSpider", "PW_MoneySpider"},
    };
    for (const auto& test : cases) {
        const Engine::Testing::TemporaryFolder folder;
        Engine::WriteFile(folder / "data" / "save.dat", SaveOnLevel18());
        Journal journal;
        Testing::RunGame(
            folder / "data", false, [&journal](Engine::Container& container) { Note(container, journal); }, {},
            Engine::Format("craft {0} {1}\nfight\n", test.first, test.second));
        ASSERT_GE(journal.lines.size(), 2U) << test.first << " + " << test.second;
        EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + 2),
                  (std::vector<std::string>{"stored " + test.weapon, "level 18 with " + test.weapon}))
            << test.first << " + " << test.second;
        EXPECT_GT(journal.kills, 0) << test.weapon;
        EXPECT_EQ(journal.lines.back(), "won 18") << test.weapon << " is a weapon that a player can win level 18 with";
    }
}

}  // namespace
}  // namespace Kestrova::Dev
