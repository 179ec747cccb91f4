/*
 * Runs the game over a data folder and reads the save file between runs, to check that wallet
 * balances pass into the file and back. One test chains three runs over the same folder and edits
 * the file in between; the other gives each differently written wallet section a folder of its
 * own. The in-process runs that are followed by a look at the file ask for a save in their
 * callback. SavePacker then turns the file's bytes into JSON, or edited JSON back into bytes, and
 * SavedAccounts reduces that to lines that can be compared.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "framework/ui/icons.h"
#include "game_run.h"
#include "services/saves/save_packer.h"
#include "services/saves/saveable.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"
#include "services/wallet/wallet_views.h"
#include "support/log_capture.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;
using Testing::RunGame;
using Vortane::Services::Amount;
using Vortane::Services::IBackpack;
using Vortane::Services::IWallet;
using Vortane::Services::MoneyExt;
using Vortane::Services::MoneyFactory;

// Looks the currency type up by name first, because the wallet is asked by type. It needs a
// running game's container, so the tests call it inside the RunGame callbacks.
Amount BalanceOf(Engine::Container& container, std::string_view currency) {
    return container.Resolve<IWallet>().GetAmountOf(container.Resolve<MoneyFactory>().TypeOf(currency));
}

/// The accounts of the save file, as "name amount spent" in JSON text, which tells a floating-point number by its
/// decimals.
std::vector<std::string> SavedAccounts(const Engine::Json& document) {
    std::vector<std::string> accounts;
    // The accounts keep the order of the file, so a comparison with the result also checks their
    // order.
    for (const Engine::Json& account : document["Wallet"]["accounts"].GetItems()) {
        accounts.push_back(Engine::Format("{0} {1} {2}", account["currency"].GetString(),
                                          Engine::ToJsonText(account["amount"]), Engine::ToJsonText(account["spent"])));
    }
    return accounts;
}

/// The game registers its currencies, in its order, before the save is applied, and the wallet its icons; a first
/// start opens the default accounts; the level's loot reaches the wallet and the file; an account that a later build
/// added by hand, of a currency this build does not know, is logged by the real program and carried over in its place
/// while the rest load, and a restart finds the balances again.
TEST(WalletRestart, AccountsSurviveARestartAndAnUnknownCurrencyIsCarriedOver) {
    // The three runs share this one folder, and what one run leaves for the next passes through
    // it.
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};

    RunGame(data, false, [](Engine::Container& container) {
        std::vector<std::string> currencies;
        for (const Vortane::Services::ICurrencyType* currency : container.Resolve<MoneyFactory>().GetCurrencies()) {
            currencies.emplace_back(currency->GetName());
        }
        EXPECT_EQ(
            Engine::Join(currencies, " "),
            "Coin CrystalFire CrystalFireSpecial CrystalIce CrystalIceSpecial CrystalThunder CrystalThunderSpecial "
            "CrystalMetal CrystalMetalSpecial CrystalMagic CrystalWind CrystalRock CrystalPuller CrystalPusher "
            "CrystalGrower CrystalPoison CrystalInsects CrystalHands CrystalStone CrystalSpider CrystalNails "
            "CrystalMoney CrystalDruid CrystalWater CrystalLaser CrystalPlant CrystalDragon CrystalLava "
            "CrystalPixel CrystalBlackHole CrystalBat")
            << "the game's currencies, registered before the save is applied";
        const auto icons = container.Resolve<Vortane::Framework::Icons>().Get<Vortane::Services::WalletIcons>();
        // A failed assertion here leaves the callback alone: the loot and the save below are
        // skipped, while the test body goes on to read the file.
        ASSERT_NE(icons, nullptr) << "the wallet's icons are registered from the shipped content";
        EXPECT_NE(icons->IconByType(container.Resolve<MoneyFactory>().TypeOf("Coin")), nullptr);
        // The default balances are checked before the loot is added, which would change the Coin
        // balance.
        EXPECT_EQ(BalanceOf(container, "Coin"), Amount(0));
        EXPECT_EQ(BalanceOf(container, "CrystalFire"), Amount(1));
        auto& backpack = container.Resolve<IBackpack>();
        // The loot goes in through the backpack, not straight into the wallet. The file read after
        // the run must show the sum: Coin 0 + 25 = 25.0, and CrystalIce, which the default
        // accounts lack, as a new account of 2.0 behind them.
        backpack.Add(MoneyExt::Of(25, container.Resolve<MoneyFactory>().TypeOf("Coin")));
        backpack.Add(MoneyExt::Of(2, container.Resolve<MoneyFactory>().TypeOf("CrystalIce")));
        backpack.Refresh(true);
        container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
    });
    Engine::Json document = packer.Unpack(Engine::ReadFile(data / "save.dat"));
    EXPECT_EQ(SavedAccounts(document),
              (std::vector<std::string>{"Coin 25.0 0.0", "CrystalFire 1.0 0.0", "CrystalIce 2.0 0.0"}));

    Engine::Json pearl = Engine::Json::Object();
    pearl.Set("currency", "Pearl");
    pearl.Set("amount", 7.0);
    pearl.Set("spent", 3.0);
    // This is a reference into the document, so the insertion below changes what is packed
    // afterwards.
    Engine::Json::Items& accounts = document.Find("Wallet")->Find("accounts")->GetItems();
    // Second place, between Coin and CrystalFire, tells an account that keeps its position from
    // one that is appended on saving. The list must already hold an account for this position to
    // exist.
    accounts.insert(accounts.begin() + 1, std::move(pearl));
    Engine::WriteFile(data / "save.dat", packer.Pack(document));

    const ProgramResult result = RunProgram(
        VORTANE_DEV_PROGRAM, {"run", "-", "--no-render", "--allow-errors", "--data-dir", data.string()}, "wait 30\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Both streams are joined for the search, so the check does not depend on which of them
    // carries the message.
    EXPECT_NE((result.output + result.errors).find("The saved account of \"Pearl\" is kept as it is"),
              std::string::npos)
        << result.output << result.errors;

    RunGame(data, true, [](Engine::Container& container) {
        EXPECT_EQ(BalanceOf(container, "Coin"), Amount(25));
        EXPECT_EQ(BalanceOf(container, "CrystalIce"), Amount(2));
        // Spending moves the sum from one number of the account to the other: amount 25 - 5 = 20
        // and spent 0 + 5 = 5, which the file shows as "Coin 20.0 5.0". Pearl must still be second
        // with its 7.0 and 3.0.
        container.Resolve<IWallet>().TrySpend(MoneyExt::Of(5, container.Resolve<MoneyFactory>().TypeOf("Coin")),
                                              "Shop");
        container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
    });
    EXPECT_EQ(
        SavedAccounts(packer.Unpack(Engine::ReadFile(data / "save.dat"))),
        (std::vector<std::string>{"Coin 20.0 5.0", "Pearl 7.0 3.0", "CrystalFire 1.0 0.0", "CrystalIce 2.0 0.0"}));
}

/// A wallet section that does not read makes the whole save unreadable: the game logs the field, keeps the file aside,
/// runs on with the default accounts and writes them. Sections as another program may write them (whole numbers,
/// members missing or added) load.
TEST(WalletRestart, ADamagedWalletSectionIsLoggedKeptAsideAndTheGameRunsOnFromTheDefaults) {
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    // A 1 inside 200 nested lists. The expected message names just the list found at the field
    // itself.
    const std::string deep = std::string(200, '[') + "1" + std::string(200, ']');
    // What the file holds when the game has fallen back to the default accounts and saved them.
    const std::vector<std::string> defaults{"Coin 0.0 0.0", "CrystalFire 1.0 0.0"};
    const struct {
        std::string_view name;
        // JSON text that is parsed by itself and set as "Wallet". It owns its characters, unlike
        // the views beside it, because the deep case joins its text at run time and a view of that
        // would dangle.
        std::string section;
        /// The reason logged for each copy of the file; empty when the section loads.
        std::string_view error;
        // The accounts in the file after the game has saved again. A section that loads gets no
        // defaults mixed in: Coin with 5 and 2 comes back alone as "Coin 5.0 2.0", and a
        // CrystalFire entry without an amount becomes 0.0, not the default 1.0.
        std::vector<std::string> written;
    } cases[] = {
        {"section a list", "[1]", "save: Wallet: Expected an object with the fields of WalletSave, but found a list.",
         defaults},
        {"section null", "null", "Type Kestrova::Vortane::Services::WalletSave is not ISaveComponent!", defaults},
        {"accounts an object", R"({"accounts": {"Coin": 5}})",
         "save: Wallet.accounts: Expected a list, but found an object.", defaults},
        {"account a number", R"({"accounts": [5]})",
         "save: Wallet.accounts[0]: Expected an object with the fields of AccountSave.", defaults},
        {"amount a text", R"({"accounts": [{"currency": "Coin", "amount": "lots", "spent": 0}]})",
         "save: Wallet.accounts[0].amount: Expected a number, but found a text.", defaults},
        {"currency a number", R"({"accounts": [{"currency": 7, "amount": 1, "spent": 0}]})",
         "save: Wallet.accounts[0].currency: Expected a text, but found a number.", defaults},
        {"deep spent", R"({"accounts": [{"currency": "Coin", "amount": 1, "spent": )" + deep + "}]}",
         "save: Wallet.accounts[0].spent: Expected a number, but found a list.", defaults},
        {"whole numbers", R"({"accounts": [{"currency": "Coin", "amount": 5, "spent": 2}]})", "", {"Coin 5.0 2.0"}},
        {"members missing and added",
         R"({"accounts": [{"currency": "Coin", "amount": 4, "bonus": [1]}, {"currency": "CrystalFire"}], "v": 2})",
         "",
         {"Coin 4.0 0.0", "CrystalFire 0.0 0.0"}},
    };
    for (const auto& test : cases) {
        // A new folder for each case keeps a "save.dat.damaged" of an earlier case from deciding
        // the checks of a later one.
        const Engine::Testing::TemporaryFolder folder;
        const std::filesystem::path data = folder / "data";
        Engine::Json document = Engine::ParseJson(
            R"({"header": {"saveDate": "2024-05-01T12:30:00.000Z", "serializationVersion": 8}})", "header");
        document.Set("Wallet", Engine::ParseJson(test.section, test.name));
        // Kept until the end of the case, to be compared with the file that the game sets aside.
        const std::string bytes = packer.Pack(document);
        Engine::WriteFile(data / "save.dat", bytes);
        // Stands before the run and inside the loop, so that the messages checked below belong to
        // this case.
        const Engine::Testing::LogCapture log;
        RunGame(data, true, [](Engine::Container& container) {
            // Asks for a save even when the section did not load, so that the file read next shows
            // the accounts the game went on with.
            container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
        });
        EXPECT_EQ(SavedAccounts(packer.Unpack(Engine::ReadFile(data / "save.dat"))), test.written) << test.name;
        // A section that loads must leave no error and no file set aside; the checks after this
        // block are for the damaged ones.
        if (test.error.empty()) {
            EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty()) << test.name;
            EXPECT_FALSE(std::filesystem::exists(data / "save.dat.damaged")) << test.name;
            continue;
        }
        // The whole list of errors is compared, so an additional error of another kind fails the
        // case too.
        EXPECT_EQ(
            log.GetTexts(Engine::Log::Level::Error),
            std::vector<std::string>(2, "Error while processing save by LocalSaveWorker: " + std::string(test.error)))
            << test.name << ": one line for each copy";
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "The save could not be read, so the game starts afresh"))
            << test.name;
        // The file set aside must match the original byte for byte, although "save.dat" itself has
        // been written anew by now.
        EXPECT_EQ(Engine::ReadFile(data / "save.dat.damaged"), bytes) << test.name;
    }
}

}  // namespace
}  // namespace Kestrova::Dev
