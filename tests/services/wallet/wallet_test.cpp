/*
 * Pins down the wallet's rules for balances, announcements, save requests and its saved section.
 * Most tests change the wallet through Add and TrySpend, then compare the signals the fixture
 * recorded or the accounts that Serialize returns. The later tests feed a WalletSave into
 * Deserialize and serialize again, since the order of accounts and unknown currencies must survive
 * that round trip.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/saves/save_sections.h"
#include "support/log_capture.h"
#include "wallet_fixture.h"

namespace Kestrova::Vortane::Services {
namespace {

using Testing::Coin;
using Testing::CrystalFire;
using Testing::Pearl;
using Testing::WalletFixture;

/// What one TransactionCompleted says, in a form that compares.
struct Announced {
    std::string_view currency;
    double value;
    double totalSpent;
    std::string info;
    TransactionType type;
    double amount;

    // The defaulted comparison lets a test check a whole sequence of signals with a single
    // EXPECT_EQ.
    bool operator==(const Announced&) const = default;
};

// Flattens the recorded signals in the order they were sent, so a missing, extra or misplaced one
// fails the comparison.
std::vector<Announced> Announcements(const WalletFixture& fixture) {
    std::vector<Announced> announced;
    for (const TransactionCompleted& signal : fixture.transactions) {
        announced.push_back({signal.Type->GetName(), signal.Value, signal.TotalSpent, signal.Transaction.Info,
                             signal.Transaction.Type, signal.Transaction.Amount});
    }
    return announced;
}

TEST(Wallet, EveryChangeOfAnAccountIsAnnouncedWithItsStateAfterIt) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    wallet.Add(WalletFixture::Coins(120), "Shop Reward");
    EXPECT_TRUE(wallet.TrySpend(WalletFixture::Coins(20), "Shop"));
    // The balance is 120 - 20 = 100 here, so 101 is refused and leaves no signal, while spending
    // exactly 100 succeeds.
    EXPECT_FALSE(wallet.TrySpend(WalletFixture::Coins(101), "Shop"));
    EXPECT_TRUE(wallet.TrySpend(WalletFixture::Coins(100), "Shop"));
    // Adding 0 is still announced. Adding -5 is accepted too: it takes the balance below zero,
    // counts as Received and leaves the total spent at 120.
    wallet.Add(WalletFixture::Coins(0), "Backpack");
    wallet.Add(WalletFixture::Coins(-5), "DebugCurrencyCoin");
    EXPECT_EQ(Announcements(fixture),
              (std::vector<Announced>{{"Coin", 120, 0, "Shop Reward", TransactionType::Received, 120},
                                      {"Coin", 100, 20, "Shop", TransactionType::Spend, -20},
                                      {"Coin", 0, 120, "Shop", TransactionType::Spend, -100},
                                      {"Coin", 0, 120, "Backpack", TransactionType::Received, 0},
                                      {"Coin", -5, 120, "DebugCurrencyCoin", TransactionType::Received, -5}}));
    // Only successful spending counts towards this total: 20 + 100.
    EXPECT_EQ(wallet.GetAccount(Coin::SingleInstance())->GetSpent(), Amount(120));
}

TEST(Wallet, AskingCreatesNoAccountButAFailedSpendOpensOne) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    // The fixture's default of 100 coins is not in effect, because PrepareInitial was not called.
    // An unopened account reads as 0 and can therefore pay a price of 0.
    EXPECT_EQ(wallet.GetAmountOf(Coin::SingleInstance()), Amount(0));
    EXPECT_FALSE(wallet.CanSpend(WalletFixture::Coins(1)));
    EXPECT_TRUE(wallet.CanSpend(WalletFixture::Coins(0)));
    EXPECT_EQ(wallet.GetAccount(Coin::SingleInstance()), nullptr);

    // Unlike CanSpend, TrySpend opens the account before it refuses. Nothing is announced, but the
    // empty account becomes part of the next save.
    EXPECT_FALSE(wallet.TrySpend(WalletFixture::Fire(1), "Shop"));
    ASSERT_NE(wallet.GetAccount(CrystalFire::SingleInstance()), nullptr);
    EXPECT_TRUE(fixture.transactions.empty());
    ASSERT_EQ(wallet.Serialize()->Accounts.size(), 1U);
    EXPECT_EQ(wallet.Serialize()->Accounts[0].Type, "CrystalFire");
}

TEST(Wallet, AnAccountRefusesMoneyOfAnotherCurrencyAndStaysAsItWas) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    wallet.Add(WalletFixture::Coins(3), "Backpack");
    // Goes to the account directly, because the wallet picks the account by the money's own
    // currency and would never cause this mismatch.
    Account& account = *wallet.GetAccount(Coin::SingleInstance());
    try {
        account.Add(WalletFixture::Fire(1), "Backpack");
        FAIL() << "the fire crystal was taken";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "Can not operate with currency of type CrystalFire. Account currency type: Coin");
    }
    // Spending is guarded in the same way as adding. Balance, total spent and the single earlier
    // transaction show that neither attempt left a trace.
    EXPECT_THROW(account.Spend(WalletFixture::Fire(1), "Shop"), Engine::Error);
    EXPECT_EQ(account.GetAmount(), Amount(3));
    EXPECT_EQ(account.GetSpent(), Amount(0));
    EXPECT_EQ(fixture.transactions.size(), 1U);
}

TEST(Wallet, TheSaveLogicDecidesWhichChangesAskForASave) {
    // The expected counts are running totals: afterPurchase includes the request already made for
    // the income, hence 1 and then 2 for AlwaysSave.
    const struct {
        WalletSaveLogic logic;
        int afterIncome;
        int afterPurchase;
    } cases[] = {{WalletSaveLogic::DoNotSave, 0, 0},
                 {WalletSaveLogic::SaveOnlyAfterSpent, 0, 1},
                 {WalletSaveLogic::AlwaysSave, 1, 2}};
    for (const auto& test : cases) {
        // A new fixture for each case starts the request counter at 0 and lets the default logic
        // be checked each time.
        WalletFixture fixture;
        Wallet& wallet = fixture.GetWallet();
        EXPECT_EQ(wallet.GetSaveLogic(), WalletSaveLogic::DoNotSave);
        wallet.SetSaveLogic(test.logic);
        wallet.Add(WalletFixture::Coins(10), "Shop Reward");
        EXPECT_EQ(fixture.scheduler.requests, test.afterIncome) << Engine::EnumName(test.logic);
        wallet.TrySpend(WalletFixture::Coins(4), "Shop");
        // Only 6 coins are left, so this purchase fails, and a failed purchase must not ask for a
        // save under any of the three settings.
        wallet.TrySpend(WalletFixture::Coins(400), "Shop");
        EXPECT_EQ(fixture.scheduler.requests, test.afterPurchase) << Engine::EnumName(test.logic);
    }
}

TEST(Wallet, AFirstStartOpensTheDefaultsInTheirOrder) {
    // The order is the reverse of the one in which the fixture registers the currencies, so the
    // check shows that the defaults decide it. The currency with a default of 0 gets an account as
    // well.
    WalletFixture fixture(WalletDefaults{{{"CrystalFire", 0}, {"Coin", 100}}});
    Wallet& wallet = fixture.GetWallet();
    wallet.PrepareInitial();
    const std::shared_ptr<WalletSave> save = wallet.Serialize();
    ASSERT_EQ(save->Accounts.size(), 2U);
    EXPECT_EQ(save->Accounts[0].Type, "CrystalFire");
    EXPECT_EQ(save->Accounts[0].Amount, 0.0);
    EXPECT_EQ(save->Accounts[1].Type, "Coin");
    EXPECT_EQ(save->Accounts[1].Amount, 100.0);
    EXPECT_EQ(save->Accounts[1].Spent, 0.0);
}

TEST(Wallet, AFirstStartWithoutDefaultsIsAnError) {
    // Missing defaults are not treated as an empty list: PrepareInitial throws.
    WalletFixture fixture(std::nullopt);
    EXPECT_THROW(fixture.GetWallet().PrepareInitial(), Engine::Error);
}

/// The section as the file holds it: the members' names and order, and the accounts back in their order.
TEST(Wallet, TheSectionReadsBackAsItWasWritten) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    // The fire crystal goes first, against the registration order, so that the saved order can
    // only come from when the accounts were opened.
    wallet.Add(WalletFixture::Fire(2), "Backpack");
    // The half coin checks that fractions survive: 1500.5 - 500 leaves 1000.5 in the text and
    // after reading back.
    wallet.Add(WalletFixture::Coins(1500.5), "Backpack");
    wallet.TrySpend(WalletFixture::Coins(500), "Shop");

    const SaveSections sections = SaveSections().Add<WalletSave>();
    SaveWriteContext writing(sections);
    const Engine::Json written =
        Engine::Detail::WriteRecord(Engine::TypeOf<WalletSave>(), wallet.Serialize().get(), writing);
    // The text is compared exactly, so renaming or reordering a member of the saved record fails
    // here. The Type member appears as "currency" in the file.
    EXPECT_EQ(Engine::ToJsonText(written), R"({"accounts":[{"currency":"CrystalFire","amount":2.0,"spent":0.0},)"
                                           R"({"currency":"Coin","amount":1000.5,"spent":500.0}]})");

    WalletSave read;
    SaveReadContext reading(sections);
    const Engine::DataSource source("save.dat");
    Engine::Detail::ReadRecord(Engine::TypeOf<WalletSave>(), &read, Engine::DataNode(written, source), reading);
    // A second, untouched fixture plays the restarted program, so whatever it holds can only come
    // from the record that was read.
    WalletFixture restarted;
    restarted.GetWallet().Deserialize(read, Engine::UtcNow());
    const std::shared_ptr<WalletSave> again = restarted.GetWallet().Serialize();
    ASSERT_EQ(again->Accounts.size(), 2U);
    EXPECT_EQ(again->Accounts[0].Type, "CrystalFire");
    EXPECT_EQ(restarted.GetWallet().GetAmountOf(Coin::SingleInstance()), Amount(1000.5));
    EXPECT_EQ(restarted.GetWallet().GetAccount(Coin::SingleInstance())->GetSpent(), Amount(500));
}

/// A currency that this build does not register loses neither its account nor the ones after it.
TEST(Wallet, AnAccountOfAnUnregisteredCurrencyIsLoggedAndCarriedOverInItsPlace) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    WalletSave save;
    // The unregistered currency stands in the middle, so the test sees both that loading goes on
    // after it and that it is written back between its neighbours.
    save.Accounts = {{"Coin", 40, 5}, {"Pearl", 7, 1}, {"CrystalFire", 3, 0}};
    // The capture collects lines only while it lives, so it has to exist before Deserialize logs
    // the error.
    const Engine::Testing::LogCapture log;
    wallet.Deserialize(save, Engine::UtcNow());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "The saved account of \"Pearl\" is kept as it is, since that currency is not registered: "
                             "No such currency found. Try these: \"Coin\", \"CrystalFire\""));
    EXPECT_EQ(wallet.GetAmountOf(Coin::SingleInstance()), Amount(40));
    EXPECT_EQ(wallet.GetAmountOf(CrystalFire::SingleInstance()), Amount(3));
    // The kept record is not an account: asking for it gives null, although Serialize still writes
    // it.
    EXPECT_EQ(wallet.GetAccount(Pearl::SingleInstance()), nullptr);

    // Changing a known account must not disturb the carried-over one: coins become 40 + 10 = 50,
    // while "Pearl" keeps 7 and 1 at index 1.
    wallet.Add(WalletFixture::Coins(10), "Backpack");
    const std::shared_ptr<WalletSave> written = wallet.Serialize();
    ASSERT_EQ(written->Accounts.size(), 3U);
    EXPECT_EQ(written->Accounts[0].Amount, 50.0);
    EXPECT_EQ(written->Accounts[1].Type, "Pearl");
    EXPECT_EQ(written->Accounts[1].Amount, 7.0);
    EXPECT_EQ(written->Accounts[1].Spent, 1.0);
    EXPECT_EQ(written->Accounts[2].Type, "CrystalFire");

    // A later load replaces what was carried over.
    wallet.Deserialize(WalletSave{}, Engine::UtcNow());
    // An empty save also clears the known accounts, so loading replaces the wallet's state and
    // does not merge into it.
    EXPECT_TRUE(wallet.Serialize()->Accounts.empty());
}

/// A currency saved twice, as another program may write it, keeps its first place and its last record; an unknown
/// account after it still goes back where it stood.
TEST(Wallet, ARepeatedCurrencyKeepsItsFirstPlaceAndTheUnknownOneAfterItsOwn) {
    WalletFixture fixture;
    Wallet& wallet = fixture.GetWallet();
    WalletSave save;
    // The two coin records become one account, so "Pearl" moves from index 2 to index 1. Putting
    // it back by its old index would place it after the fire crystal; it has to stay directly
    // behind the coin.
    save.Accounts = {{"Coin", 1, 0}, {"Coin", 40, 5}, {"Pearl", 7, 1}, {"CrystalFire", 3, 0}};
    const Engine::Testing::LogCapture log;
    wallet.Deserialize(save, Engine::UtcNow());
    // The later record replaces the earlier one: the amount is 40, not the sum of 41.
    EXPECT_EQ(wallet.GetAmountOf(Coin::SingleInstance()), Amount(40));
    const std::shared_ptr<WalletSave> again = wallet.Serialize();
    // Copies name and amount into plain pairs, so that one comparison checks the number of
    // accounts, their order and their amounts.
    std::vector<std::pair<std::string, double>> written;
    for (const AccountSave& account : again->Accounts) {
        written.emplace_back(account.Type, account.Amount);
    }
    EXPECT_EQ(written, (std::vector<std::pair<std::string, double>>{{"Coin", 40}, {"Pearl", 7}, {"CrystalFire", 3}}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
