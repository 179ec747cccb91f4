#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/fire_and_forget.h"
#include "engine/async/waits.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "game/common/level_signals.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/shop/crystal_skins.h"
#include "game/shop/shop_model.h"
#include "sdk/ads/ad_mediation.h"
#include "services/currencies/money.h"
#include "services/saves/save_packer.h"
#include "services/wallet/wallet.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Vortane::Game {
namespace {

using Dev::Testing::RunGame;
using Services::Amount;

Amount Coins(Engine::Container& container) {
    return container.Resolve<Services::IWallet>().GetAmountOf(
        container.Resolve<Services::MoneyFactory>().TypeOf("Coin"));
}

void GiveCoins(Engine::Container& container, int coins) {
    container.Resolve<Services::IWallet>().Add(
        Services::Money(container.Resolve<Services::MoneyFactory>().TypeOf("Coin"), Amount(coins)), "Level");
}

Engine::Json Services(std::vector<std::string> outcomes) {
    Engine::Json ads = Engine::Json::Object();
    Engine::Json list = Engine::Json::Array();
    for (const std::string& outcome : outcomes) {
        list.PushBack(Engine::Json(outcome));
    }
    ads.Set("outcomes", std::move(list));
    Engine::Json services = Engine::Json::Object();
    services.Set("ads", std::move(ads));
    return services;
}

Engine::Json ReadSave(const std::filesystem::path& data) {
    const Services::SavePacker packer{Services::SaveKeySettings()};
    return packer.Unpack(Engine::ReadFile(data / "save.dat"));
}

std::vector<std::string> Strings(const Engine::Json& list) {
    std::vector<std::string> texts;
    for (const Engine::Json& item : list.GetItems()) {
        texts.push_back(item.GetString());
    }
    return texts;
}

int SavedAds(const Engine::Json& save, std::string_view id) {
    const Engine::Json* count = save["Item Ads"]["AdsWatched"].Find(id);
    return count != nullptr ? static_cast<int>(count->GetNumber()) : 0;
}

/// What a scripted stay at home saw, for the checks after the run.
struct Seen {
    std::vector<bool> results;
    std::vector<double> coins;
    std::vector<int> ads;
    std::vector<std::string> failed;
    std::vector<std::string> bought;
    std::string benchCrystal;
    bool levelStarted = false;
    bool done = false;
};

void Listen(Engine::Container& container, Seen& seen) {
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.Subscribe<ShopItemFailedToBuy>(
        [&seen](const ShopItemFailedToBuy& failed) { seen.failed.push_back(failed.Id); });
    bus.Subscribe<ShopItemBought>([&seen](const ShopItemBought& bought) { seen.bought.push_back(bought.Id); });
    bus.Subscribe<LevelStarted>([&seen] { seen.levelStarted = true; });
}

/// Tries to buy the item `attempts` times, noting each answer, the coins and the item's ads after it. Each try waits
/// until a rewarded ad is loaded, as a player sees the button ready: a shown ad loads anew only after it ends.
Engine::FireAndForget Buy(Engine::Container& container, Seen& seen, std::string id, int attempts) {
    co_await Engine::Seconds(4.0);
    auto& shop = container.Resolve<IShop>();
    auto& rewarded = container.Resolve<Sdk::IRewardedProvider>();
    for (int i = 0; i < attempts; ++i) {
        for (int wait = 0; wait < 60 && !rewarded.HasRewardedVideos(); ++wait) {
            co_await Engine::Seconds(0.5);
        }
        seen.results.push_back(co_await shop.TryBuy(id));
        seen.coins.push_back(static_cast<double>(Coins(container)));
        seen.ads.push_back(container.Resolve<AdsItemBuyer>().GetAdsWatchCount(*shop.GetItem<IShopItem>(id)));
    }
    seen.done = true;
}

/// Too few coins buy nothing and cost nothing; enough buy the skin, which is owned, in use, goes onto the bench from
/// the shop's use button and crafts the next weapon, and is found in the save with the rest of the coins.
TEST(ShopPurchase, ASkinBoughtForCoinsIsOwnedUsableAndSavedAndTooFewCoinsBuyNothing) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    Seen seen;
    RunGame(data, false, [&seen](Engine::Container& container) {
        Listen(container, seen);
        [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(4.0);
            auto& shop = c.Resolve<IShop>();
            GiveCoins(c, 59);
            s.results.push_back(co_await shop.TryBuy("Skin_Ember"));
            s.coins.push_back(static_cast<double>(Coins(c)));
            GiveCoins(c, 11);
            s.results.push_back(co_await shop.TryBuy("Skin_Ember"));
            s.coins.push_back(static_cast<double>(Coins(c)));
            s.results.push_back(co_await shop.TryBuy("Skin_Ember"));
            EXPECT_EQ(c.Resolve<CrystalModelProvider>().CurrentId(), "Skin_Ember");
            c.Resolve<Engine::SignalBus>().Fire<ShopCrystalUsed>();
            const CraftBench& bench = *c.Resolve<CraftingDeskController>().craftBench;
            s.benchCrystal = bench.FirstCraftComponent();
            co_await Engine::Seconds(12.0);
            s.done = true;
        }(container, seen);
    });
    ASSERT_TRUE(seen.done);
    EXPECT_EQ(seen.results, (std::vector<bool>{false, true, false})) << "the third try finds the skin owned";
    EXPECT_EQ(seen.coins, (std::vector<double>{59, 10}));
    EXPECT_EQ(seen.failed, (std::vector<std::string>{"Skin_Ember"}));
    EXPECT_EQ(seen.bought, (std::vector<std::string>{"Skin_Ember"}));
    EXPECT_EQ(seen.benchCrystal, "CrystalFire") << "the used skin lies on the bench";
    EXPECT_TRUE(seen.levelStarted) << "the skin crafts the weapon and the level starts";

    const Engine::Json save = ReadSave(data);
    EXPECT_EQ(save["CrystalShop"]["CurrentItemId"].GetString(), "Skin_Ember");
    EXPECT_EQ(Strings(save["CrystalShop"]["UnlockedItems"]), (std::vector<std::string>{"default", "Skin_Ember"}));
}

/// A skin of three ads: a closed and a failed ad count nothing and cost nothing, each counted ad before the last
/// fails the purchase, the count survives a restart, and the third counted ad there buys the skin.
TEST(ShopPurchase, ASkinOfThreeAdsIsBoughtAcrossARestartAndClosedOrFailedAdsGiveNothing) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    Seen first;
    RunGame(
        data, false,
        [&first](Engine::Container& container) {
            Listen(container, first);
            Buy(container, first, "Skin_Toxic", 4);
        },
        Services({"close", "fail", "watch", "click"}));
    ASSERT_TRUE(first.done);
    EXPECT_EQ(first.results, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(first.ads, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(first.coins, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(first.failed.size(), 4U);
    EXPECT_TRUE(first.bought.empty());
    Engine::Json save = ReadSave(data);
    EXPECT_EQ(SavedAds(save, "Skin_Toxic"), 2);
    EXPECT_EQ(Strings(save["CrystalShop"]["UnlockedItems"]), (std::vector<std::string>{"default"}));

    Seen second;
    RunGame(data, false, [&second](Engine::Container& container) {
        Listen(container, second);
        Buy(container, second, "Skin_Toxic", 1);
    });
    ASSERT_TRUE(second.done);
    EXPECT_EQ(second.results, (std::vector<bool>{true}));
    EXPECT_EQ(second.ads, (std::vector<int>{3}));
    EXPECT_EQ(second.bought, (std::vector<std::string>{"Skin_Toxic"}));
    save = ReadSave(data);
    EXPECT_EQ(save["CrystalShop"]["CurrentItemId"].GetString(), "Skin_Toxic");
    EXPECT_EQ(Strings(save["CrystalShop"]["UnlockedItems"]), (std::vector<std::string>{"default", "Skin_Toxic"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
