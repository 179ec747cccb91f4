/*
 * Plays the game inside the test process up to its main scene and checks how crystals move between
 * levels, backpack, wallet and save. Each test prepares a data folder, with or without a save, and
 * hands its checks to a shared runner, which records wallet transactions from the moment the scene
 * loads and calls the checks as the application quits. What needs the container is checked in that
 * callback, while the log and the save file are read after the runner has returned.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/script_runner.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/world.h"
#include "framework/commands/sequencer.h"
#include "framework/flow/scenes.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crystal_pickables.h"
#include "game/common/level.h"
#include "game/crafting/enemy_preview.h"
#include "game/crafting/weapon_crafting.h"
#include "game/levels/currency_commands.h"
#include "services/saves/save_packer.h"
#include "services/saves/saveable.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Services::Amount;
using Vortane::Services::IBackpack;
using Vortane::Services::IWallet;
using Vortane::Services::MoneyFactory;
using Vortane::Services::TransactionCompleted;

/// What the game does once its scene has opened and its start chain has run: `atHome` is called as the application
/// quits, with the wallet's changes since the scene opened as "reason: currency balance".
struct GameRun {
    // Does nothing by default, so a test that only checks at the end can leave it out.
    std::function<void(Engine::Container&)> atGame = [](Engine::Container&) {};
    // Has to be set: it is called without a test for emptiness, and an empty std::function throws
    // when it is called.
    std::function<void(Engine::Container&, const std::vector<std::string>&)> atQuit;
    // Set by the test whose remote values make the game log errors on purpose.
    bool allowErrors = false;
    /// The remote configuration's values, by key.
    std::vector<std::pair<std::string, std::string>> remoteValues;
};

// Returns nothing because the ASSERT macros need a void function. A fatal failure in here ends
// only this function, so the calling test goes on to its own checks.
void RunGame(const std::filesystem::path& data, const GameRun& run) {
    const Vortane::ProgramOptions folders{
        .dataFolder = data, .contentFolder = (std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content")};
    RunOptions options{.application = Vortane::MakeApplicationOptions(folders, Engine::Identity::Player()),
                       .allowErrors = run.allowErrors,
                       .noRender = true};
    options.application.clock = Engine::ClockKind::Virtual;
    options.application.window = false;
    // Without remote values the services stay as the application options made them.
    if (!run.remoteValues.empty()) {
        Engine::Json values = Engine::Json::Object();
        for (const auto& [key, value] : run.remoteValues) {
            values.Set(key, value);
        }
        Engine::Json remote = Engine::Json::Object();
        remote.Set("delay", 0.1);
        remote.Set("values", std::move(values));
        options.application.services = Engine::Json::Object();
        options.application.services.Set("remoteConfig", std::move(remote));
    }
    // Both flags show that the callbacks ran. Without them a run that never opened the scene or
    // never announced its end would pass with no check made. They and the list of changes are
    // declared ahead of the run because the callbacks hold them by reference.
    bool reached = false;
    bool quit = false;
    std::vector<std::string> changes;
    const int status = RunScript(ParseScript("wait 5\n", "crystals"), options, [&](Engine::Application& application) {
        Vortane::InstallModules(application);
        Engine::Container& container = application.GetContainer();
        application.GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [&](Engine::Scene& scene) {
            // Other scenes are passed over, so recording starts with the game scene and not with
            // one that loads before it.
            if (scene.GetName() != Vortane::Framework::Scenes::Game) {
                return;
            }
            reached = true;
            // Subscribed before `atGame` is called, so that the changes which that callback makes
            // are recorded too.
            container.Resolve<Engine::SignalBus>().Subscribe<TransactionCompleted>(
                [&changes](const TransactionCompleted& change) {
                    // Twelve coins banked from the backpack, for example, read "Backpack: Coin
                    // 12".
                    changes.push_back(Engine::Format("{0}: {1} {2}", change.Transaction.Info, change.Type->GetName(),
                                                     change.Value.ToString()));
                });
            run.atGame(container);
        });
        application.Quitting.Add(static_cast<void*>(nullptr), [&] {
            quit = true;
            // The container is still usable here, and `changes` is passed by reference: what the
            // callback itself causes is added to the list while the callback runs.
            run.atQuit(container, changes);
        });
    });
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(quit);
}

// Looks in the wallet alone; what still lies in the backpack has to be asked of the backpack.
Amount BalanceOf(Engine::Container& container, std::string_view currency) {
    return container.Resolve<IWallet>().GetAmountOf(container.Resolve<MoneyFactory>().TypeOf(currency));
}

// Runs a command with no arguments and requires it to be complete as soon as Execute returns. A
// command that needs later frames would fail here, since the callers check its effects on the very
// next line.
void RunCommand(Engine::Container& container, const Vortane::Framework::CommandType& type) {
    ASSERT_TRUE(type.create(container, {})->Execute().IsCompleted()) << type.name << " holds no chain";
}

// Builds the save as a plain document, not yet packed. Accounts are written in the order given,
// and a currency that is not listed has no account at all, which is a different state from an
// account of zero: that is how a test makes the game open the coin account.
Engine::Json SaveWith(int level, std::vector<std::pair<std::string, double>> accounts) {
    Engine::Json document = Engine::ParseJson(
        R"({"header": {"saveDate": "2026-05-01T12:30:00.000Z", "serializationVersion": 8}})", "header");
    Engine::Json saved = Engine::Json::Array();
    for (const auto& [currency, amount] : accounts) {
        Engine::Json account = Engine::Json::Object();
        account.Set("currency", currency);
        account.Set("amount", amount);
        account.Set("spent", 0.0);
        saved.PushBack(std::move(account));
    }
    Engine::Json wallet = Engine::Json::Object();
    wallet.Set("accounts", std::move(saved));
    document.Set("Wallet", std::move(wallet));
    Engine::Json levelSave = Engine::Json::Object();
    levelSave.Set("Level", level);
    document.Set("LevelSave", std::move(levelSave));
    return document;
}

/// A first start owns the fire crystal, which crafts on its own; the crafted weapon waits for the next level, is
/// picked once and stays known as the last; level 1 gives the ice crystal, and its loot reaches the wallet when it
/// completes; a skipped level puts its crystal into the backpack. Nothing is fetched, since the defaults made the
/// wallet and no level was passed.
TEST(Crystals, AFirstStartCraftsFromTheStartingCrystalAndBanksTheLevelsCrystal) {
    // The folder holds no save, which is what makes this a first start.
    const Engine::Testing::TemporaryFolder folder;
    // Created before the run, so that it also catches warnings logged before the game scene loads,
    // which the recorded changes would miss.
    const Engine::Testing::LogCapture log;
    RunGame(
        folder / "data", {.atQuit = [](Engine::Container& container, const std::vector<std::string>& changes) {
            // The list is still growing: it is empty here and holds two entries at the end of this
            // callback, after the backpack has been emptied into the wallet. This check must
            // therefore stay ahead of the commands below.
            EXPECT_EQ(changes, std::vector<std::string>{}) << "the defaults opened the wallet; nothing is fetched";
            EXPECT_EQ(BalanceOf(container, "CrystalFire"), Amount(1));
            const auto& crafter = container.Resolve<Vortane::Game::WeaponCrafter>();
            const auto components = crafter.GetCraftComponents();
            EXPECT_NE(std::ranges::find(components, "CrystalFire"), components.end());
            // An empty second name crafts from one crystal. The default receipt stands in for a
            // refused craft, so a refusal shows as a wrong id and not as access to an empty
            // optional.
            EXPECT_EQ(crafter.TryCraftWith("CrystalFire", "").value_or(Vortane::Game::CraftReceipt{}).Id, "PW_Fire");
            EXPECT_EQ(crafter.TryCraftWith("CrystalIce", "CrystalFire").value_or(Vortane::Game::CraftReceipt{}).Id,
                      "PW_Ice");

            const auto& crystals = container.Resolve<Vortane::Game::ICrystalPickableProvider>();
            ASSERT_TRUE(crystals.HasCrystalOnCurrentLevel());
            EXPECT_EQ(crystals.GetCurrentCrystalId(), "CrystalIce");
            int level = 0;
            // The level comes back through the second argument, and the result only says whether
            // one was found.
            EXPECT_TRUE(crystals.TryGetLevelFor("CrystalThunder", level));
            EXPECT_EQ(level, 3);
            EXPECT_TRUE(crystals.TryGetLevelFor("CrystalBat", level));
            EXPECT_EQ(level, 19);
            EXPECT_FALSE(crystals.TryGetLevelFor("CrystalFire", level)) << "the starting crystal drops nowhere";
            // The last search found 19, so -1 shows that a failed search overwrites the argument
            // and does not leave the old level in it.
            EXPECT_EQ(level, -1);
            EXPECT_EQ(container.Resolve<Vortane::Game::IEnemyPreviewProvider>().GetEnemyForCurrentLevel(), "ImpEnemy");

            auto& store = container.Resolve<Vortane::Game::ICraftedWeaponsStorage>();
            auto& provider = container.Resolve<Vortane::Game::ICraftedWeaponProvider>();
            std::vector<std::string> announced;
            // Added before the first weapon is stored, since both weapons are expected among the
            // announcements.
            provider.OnWeaponCrafted.Add(
                static_cast<void*>(nullptr),
                [&announced](const Vortane::Game::CraftedWeapon& weapon) { announced.push_back(weapon.Id); });
            // Still true after the two crafts tried above, so trying a craft does not store its
            // weapon; only the storage calls below change the answer.
            EXPECT_TRUE(provider.CraftIsRequired());
            EXPECT_FALSE(provider.LastCraftedWeapon());
            store.AddNewWeapon({"PW_Fire"});
            store.AddNewWeapon({"PW_Ice"});
            EXPECT_FALSE(provider.CraftIsRequired());
            EXPECT_EQ(provider.PickStoredWeapon(), Vortane::Game::CraftedWeapon{"PW_Ice"}) << "the later one waits";
            // PW_Fire does not come back once PW_Ice is taken: a newly stored weapon replaces the
            // one that waits and does not queue behind it.
            EXPECT_EQ(provider.PickStoredWeapon(), std::nullopt) << "picked once";
            EXPECT_TRUE(provider.CraftIsRequired());
            EXPECT_EQ(provider.LastCraftedWeapon(), Vortane::Game::CraftedWeapon{"PW_Ice"}) << "kept for the run";
            // Each stored weapon is announced, even the one that was replaced before anybody
            // picked it.
            EXPECT_EQ(announced, (std::vector<std::string>{"PW_Fire", "PW_Ice"}));

            using Vortane::Framework::CommandType;
            auto& backpack = container.Resolve<IBackpack>();
            // The current level is 1, so the command adds one CrystalIce, the crystal that the
            // provider named above.
            RunCommand(container, CommandType::Of<Vortane::Game::AddCurrentLevelCrystalsToBackpackCommand>());
            EXPECT_EQ(backpack.GetAmountOf(container.Resolve<MoneyFactory>().TypeOf("CrystalIce")), Amount(1));
            // Coins are put in by hand, so that the shift has two currencies to move.
            backpack.Add(container.Resolve<MoneyFactory>().Create("Coin", 12));
            RunCommand(container, CommandType::Of<Vortane::Game::ShiftBackpackContentToWalletCommand>());
            EXPECT_EQ(BalanceOf(container, "CrystalIce"), Amount(1));
            EXPECT_EQ(BalanceOf(container, "Coin"), Amount(12));
            // The shift moves the content and does not copy it; a second shift must not bank the
            // same crystal again.
            EXPECT_EQ(backpack.GetAmountOf(container.Resolve<MoneyFactory>().TypeOf("CrystalIce")), Amount(0));
            // Only the shift shows up, with one entry per currency in the order in which they
            // entered the backpack; filling the backpack adds no entry.
            EXPECT_EQ(changes, (std::vector<std::string>{"Backpack: CrystalIce 1", "Backpack: Coin 12"}));
        }});
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Warning, "Fetching"));
}

/// A save from a player further on whose wallet lost the ice crystal of level 1, never got the thunder crystal of
/// level 3 and has no coin account: the coin account opens with its default, each crystal of a passed level is
/// granted once, with its warning, in the order of the levels, and the fire crystal that is already there is left
/// alone. Counting stops at the current level.
TEST(Crystals, AStartOpensMissingAccountsAndRegrantsTheCrystalsOfPassedLevels) {
    // `granted` lists the crystals in level order and `saved` the accounts as the written file
    // must hold them: the kept one, then the opened one, then the grants. At level 4, levels 1 to
    // 3 are passed and give ice, wind and thunder; the magic crystal appears only in the case of
    // level 6. At level 1 nothing is passed and only the coin account is added.
    const struct {
        int level;
        std::vector<std::string> granted;
        std::vector<std::string> saved;
    } cases[] = {
        {1, {}, {"CrystalFire 3.0", "Coin 0.0"}},
        {2, {"CrystalIce"}, {"CrystalFire 3.0", "Coin 0.0", "CrystalIce 1.0"}},
        {4,
         {"CrystalIce", "CrystalWind", "CrystalThunder"},
         {"CrystalFire 3.0", "Coin 0.0", "CrystalIce 1.0", "CrystalWind 1.0", "CrystalThunder 1.0"}},
        {6,
         {"CrystalIce", "CrystalWind", "CrystalThunder", "CrystalMagic", "CrystalPusher"},
         {"CrystalFire 3.0", "Coin 0.0", "CrystalIce 1.0", "CrystalWind 1.0", "CrystalThunder 1.0", "CrystalMagic 1.0",
          "CrystalPusher 1.0"}},
    };
    // Packs the save that the game loads and unpacks the one it writes, so its key settings have
    // to agree with those of the game.
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    for (const auto& test : cases) {
        const Engine::Testing::TemporaryFolder folder;
        const std::filesystem::path data = folder / "data";
        // Fire starts at 3 and not at 1, so an unwanted grant or a reset to the default would show
        // in the balance.
        Engine::WriteFile(data / "save.dat", packer.Pack(SaveWith(test.level, {{"CrystalFire", 3.0}})));
        const Engine::Testing::LogCapture log;
        std::vector<std::string> changes;
        RunGame(data, {.atQuit = [&](Engine::Container& container, const std::vector<std::string>& made) {
                    // Copied out, because the list belongs to the runner and is gone once it
                    // returns.
                    changes = made;
                    EXPECT_EQ(BalanceOf(container, "CrystalFire"), Amount(3));
                    EXPECT_EQ(container.Resolve<Vortane::Game::ILevelProvider>().GetCurrentLevelNumber(), test.level);
                    // Asks for a save after the grants, since the file is read below and must hold
                    // them and not just the prepared accounts.
                    container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
                }});
        // The coin account comes first in both lists, ahead of every crystal, so the order of the
        // two start steps is checked as well.
        std::vector<std::string> expectedChanges{"Fetching default wallet values: Coin 0"};
        std::vector<std::string> expectedWarnings{"Fetching new currency type. Id: Coin, amount: 0."};
        for (const std::string& crystal : test.granted) {
            expectedChanges.push_back("Fetching former levels currency: " + crystal + " 1");
            expectedWarnings.push_back("Fetching required currency. Id: " + crystal +
                                       ", amount required: 1, missing amount: 1.");
        }
        EXPECT_EQ(changes, expectedChanges) << "level " << test.level;
        std::vector<std::string> fetched = log.GetTexts(Engine::Log::Level::Warning);
        // Keeps the order of the "Fetching" warnings and drops the others, so an unrelated warning
        // does not fail the test.
        std::erase_if(fetched, [](const std::string& text) { return !text.starts_with("Fetching"); });
        EXPECT_EQ(fetched, expectedWarnings) << "level " << test.level;

        // Read only after the run has ended, when the requested save has been written.
        const Engine::Json document = packer.Unpack(Engine::ReadFile(data / "save.dat"));
        EXPECT_EQ(document["LevelSave"]["Level"].GetInteger(), test.level);
        std::vector<std::string> accounts;
        for (const Engine::Json& account : document["Wallet"]["accounts"].GetItems()) {
            // Amounts are compared as JSON text, so the expected entries carry the decimal:
            // "CrystalFire 3.0", not "CrystalFire 3".
            accounts.push_back(account["currency"].GetString() + " " + Engine::ToJsonText(account["amount"]));
        }
        EXPECT_EQ(accounts, test.saved) << "level " << test.level;
    }
}

/// Remote values of "crystal_pickables" are refused entry by entry, by place and field, so that no path reaches the
/// catalogue and the good entries stand; a value that does not read leaves the shipped list in place.
TEST(Crystals, BadCrystalPickablesAreRefusedByKeyAndField) {
    // An empty crystal in `crystals` means that the level must have none. In the first case one
    // good entry is enough for the remote list to replace the shipped one, so Level_1 loses its
    // ice crystal and Level_2 gets the bat. In the second a number stands where a text belongs,
    // the whole value is dropped, and both levels keep their shipped crystals.
    const struct {
        std::string value;
        std::vector<std::string> errors;
        std::vector<std::pair<std::string, std::string>> crystals;
    } cases[] = {
        {R"([{"LevelId": "Level_1", "CrystalId": "../Levels/Secret"}, {"LevelId": "", "CrystalId": "CrystalIce"},
             {"LevelId": "Level_2", "CrystalId": "CrystalBat"}])",
         {"crystal_pickables: [0].CrystalId: \"../Levels/Secret\" is no crystal currency; the entry is left out.",
          "crystal_pickables: [1].LevelId: An entry needs the id of its level; it is left out."},
         {{"Level_1", ""}, {"Level_2", "CrystalBat"}}},
        {R"([{"LevelId": 5, "CrystalId": "CrystalWind"}])",
         {"crystal_pickables: [0].LevelId: Expected a text"},
         {{"Level_1", "CrystalIce"}, {"Level_2", "CrystalWind"}}},
    };
    for (const auto& test : cases) {
        const Engine::Testing::TemporaryFolder folder;
        const Engine::Testing::LogCapture log;
        RunGame(folder / "data",
                {.atQuit =
                     [&](Engine::Container& container, const std::vector<std::string>&) {
                         const auto& crystals = container.Resolve<Vortane::Game::ICrystalPickableProvider>();
                         for (const auto& [level, crystal] : test.crystals) {
                             // The id is asked for only where the level has a crystal; otherwise
                             // the empty text is compared.
                             EXPECT_EQ(crystals.HasCrystalOn(level) ? crystals.GetCrystalIdFor(level) : "", crystal)
                                 << test.value << ": " << level;
                         }
                     },
                 .allowErrors = true,
                 .remoteValues = {{"crystal_pickables", test.value}}});
        const std::vector<std::string> errors = log.GetTexts(Engine::Log::Level::Error);
        for (const std::string& error : test.errors) {
            // Each expected text may lie anywhere within a logged error, and further errors are
            // allowed, so the prefix and the rest of a message are not fixed here.
            EXPECT_TRUE(std::ranges::any_of(
                errors, [&](const std::string& text) { return text.find(error) != std::string::npos; }))
                << error << "\n"
                << Engine::Join(errors, "\n");
        }
    }
}

}  // namespace
}  // namespace Kestrova::Dev
