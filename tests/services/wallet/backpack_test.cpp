/*
 * Checks how the backpack holds loot and how Refresh empties it, either into the wallet or into
 * nothing. The tests act through the interface and then look at three outlets: the update event,
 * the list Refresh returns and the transactions the fixture records from the signal bus. Changes
 * inside the backpack reach only its own event; a transaction appears once money enters the
 * wallet.
 */
#include <gtest/gtest.h>

#include "wallet_fixture.h"

namespace Kestrova::Vortane::Services {
namespace {

using Testing::Coin;
using Testing::CrystalFire;
using Testing::WalletFixture;

// Reduces each Money to its currency name and amount, keeping the order, so that one comparison
// covers both content and sequence.
std::vector<std::pair<std::string_view, double>> Listed(const std::vector<Money>& content) {
    std::vector<std::pair<std::string_view, double>> listed;
    for (const Money& money : content) {
        listed.emplace_back(money.GetType().GetName(), money.GetAmount());
    }
    return listed;
}

TEST(Backpack, UpdatesCarryTheNewTotalOfTheCurrency) {
    WalletFixture fixture;
    IBackpack& backpack = fixture.GetBackpack();
    std::vector<double> totals;
    // The handlers capture local vectors by reference, so the vector must outlive every update the
    // backpack sends.
    backpack.GetOnUpdate().Add(static_cast<void*>(nullptr),
                               [&](const Money& money) { totals.push_back(money.GetAmount()); });
    backpack.Add(WalletFixture::Fire(3));
    backpack.Add(WalletFixture::Fire(2));
    // The backpack holds 3 + 2 = 5, so 6 is refused without an update, while 5 is exactly
    // affordable and leaves 0. That gives three totals for four calls.
    EXPECT_FALSE(backpack.TrySpend(WalletFixture::Fire(6)));
    EXPECT_TRUE(backpack.TrySpend(WalletFixture::Fire(5)));
    EXPECT_EQ(totals, (std::vector<double>{3, 5, 0}));
    EXPECT_EQ(backpack.GetAmountOf(CrystalFire::SingleInstance()), Amount(0));
    EXPECT_TRUE(fixture.transactions.empty());
}

/// The level's loot reaches the wallet in the order first touched, an entry of 0 included, with the reason
/// "Backpack"; the backpack is empty afterwards.
TEST(Backpack, RefreshingWithTheContentMovesTheLootIntoTheWallet) {
    WalletFixture fixture;
    IBackpack& backpack = fixture.GetBackpack();
    backpack.Add(WalletFixture::Fire(2));
    // This question is the only time the test touches coins, yet it is what puts the {"Coin", 0}
    // entry into the list below.
    EXPECT_FALSE(backpack.HasAmountOf(WalletFixture::Coins(1)));
    backpack.Add(WalletFixture::Fire(1));
    // Subscribed only after the loot is in, so the vector holds just what Refresh sends: one total
    // of 0 for each of the two entries.
    std::vector<double> updates;
    backpack.GetOnUpdate().Add(static_cast<void*>(nullptr),
                               [&](const Money& money) { updates.push_back(money.GetAmount()); });

    const std::vector<Money> moved = backpack.Refresh(true);
    EXPECT_EQ(Listed(moved), (std::vector<std::pair<std::string_view, double>>{{"CrystalFire", 3}, {"Coin", 0}}));
    ASSERT_EQ(fixture.transactions.size(), 2U);
    for (const TransactionCompleted& signal : fixture.transactions) {
        EXPECT_EQ(signal.Transaction.Info, "Backpack");
        EXPECT_EQ(signal.Transaction.Type, TransactionType::Received);
    }
    EXPECT_EQ(fixture.GetWallet().GetAmountOf(CrystalFire::SingleInstance()), Amount(3));
    // Moving 0 coins is enough to open a coin account in the wallet.
    ASSERT_NE(fixture.GetWallet().GetAccount(Coin::SingleInstance()), nullptr);
    EXPECT_EQ(updates, (std::vector<double>{0, 0}));
    EXPECT_TRUE(backpack.GetContent().empty());
    // A second Refresh finds nothing, so it returns an empty list and the transaction count stays
    // at 2.
    EXPECT_TRUE(backpack.Refresh(true).empty());
    EXPECT_EQ(fixture.transactions.size(), 2U);
}

TEST(Backpack, RefreshingWithoutTheContentLeavesTheWalletAlone) {
    WalletFixture fixture;
    IBackpack& backpack = fixture.GetBackpack();
    backpack.Add(WalletFixture::Coins(40));
    // The dropped content is still returned, so the caller can see what was lost.
    EXPECT_EQ(Listed(backpack.Refresh(false)), (std::vector<std::pair<std::string_view, double>>{{"Coin", 40}}));
    EXPECT_TRUE(backpack.GetContent().empty());
    EXPECT_TRUE(fixture.transactions.empty());
    EXPECT_EQ(fixture.GetWallet().GetAccount(Coin::SingleInstance()), nullptr);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
