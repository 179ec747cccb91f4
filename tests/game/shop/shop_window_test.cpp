/*
 * Plays the shop as a player would, inside a running game, and checks what the window, the wallet
 * and the crafting bench show. The callback handed to RunGame starts a coroutine that opens
 * windows, presses buttons and lets game time pass between steps. It only notes what it sees in a
 * struct owned by the test, and the checks on those notes follow once RunGame has returned.
 * Setting the done flag is the script's last step, so a script that stopped early is told apart
 * from one that saw wrong values.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/fire_and_forget.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "framework/settings/stored_value.h"
#include "framework/ui/ui_builder.h"
#include "game/common/level.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/shop/crystal_skins.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_views.h"
#include "sdk/ads/ad_mediation.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Vortane::Game {
namespace {

using Dev::Testing::RunGame;

// Pays into the wallet under the source "Level". The currency is looked up by its id, so the same
// helper gives coins and crystals such as "CrystalIce".
void Give(Engine::Container& container, std::string_view currency, int amount) {
    container.Resolve<Services::IWallet>().Add(
        Services::Money(container.Resolve<Services::MoneyFactory>().TypeOf(currency), Services::Amount(amount)),
        "Level");
}

double Coins(Engine::Container& container) {
    return static_cast<double>(
        container.Resolve<Services::IWallet>().GetAmountOf(container.Resolve<Services::MoneyFactory>().TypeOf("Coin")));
}

template <class T>
T& Find(Framework::Window& window) {
    // Hidden buttons have to be found as well, since LookOf asks the found button whether it is
    // active. With several matches in the window, the one that the search returns is used.
    T* found = window.GetObject().GetComponentInChildren<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
}

// Finds a tile by the id of its item. A missing tile throws with that id, so callers can use the
// result without a check.
ShopItemView& Tile(Framework::Window& window, std::string_view id) {
    for (ShopItemView* tile : window.GetObject().GetComponentsInChildren<ShopItemView>(true)) {
        if (tile->ItemId() == id) {
            return *tile;
        }
    }
    throw Engine::Error(Engine::Format("No tile of {0}.", id));
}

// Notes of the first and the last test; each fills only its own part. The starting values of the
// counts and of blockedAfter are ones the checks reject (-1 ads, -1 coins, still blocked), so a
// step that was never reached cannot pass for a good result.
struct Seen {
    bool firstTabOpen = false;
    std::string selectedWhilePending;
    bool blockedWhilePending = false;
    bool openWhilePending = false;
    int adsAfterDoubleBuy = -1;
    bool blockedAfter = true;
    double coinsAfterClosedShop = -1;
    std::string benchFirst;
    std::string benchSecond;
    std::string benchCopy;
    bool done = false;
};

/// With a stored tab that no group has, the first tab opens; while an ad purchase waits, a second purchase, another
/// tile and the close button are ignored, and the lock is let go when it ends; a second tap on the coin button while
/// its ad runs starts no second ad, and the coins of that ad are paid though the shop closed meanwhile.
TEST(ShopWindow, APendingAdHoldsTheShopAndItsCoinsArePaidAfterTheShopHasClosed) {
    // The run has a data folder of its own, so the wallet starts without coins; the 25 coins
    // expected at the end rely on that.
    const Engine::Testing::TemporaryFolder folder;
    Seen seen;
    RunGame(folder / "data", false, [&seen](Engine::Container& container) {
        // The lambda captures nothing and takes what it needs as parameters. Captures would live
        // in the temporary lambda object, which is gone after the first co_await, while the
        // container and the notes referred to here outlive the script.
        [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(4.0);
            // The stored tab must be written before the window is created, so that the window
            // meets the unknown group while it opens.
            Framework::PlayerPrefsStoredValue<ShopGroup>(Engine::Application::Current().GetSettings(),
                                                         std::string(ShopWindow::TabKey), ShopGroup::Vip)
                .SetValue(ShopGroup::Epic);
            auto& builder = c.Resolve<Framework::UiBuilder>();
            // A Ref in place of a plain pointer lets the script ask later whether the window still
            // exists.
            Engine::Ref<ShopWindow> window(builder.CreateWindow<ShopWindow>());
            co_await Engine::Seconds(1.0);
            // The size is compared first, so front() is not called on an empty list.
            s.firstTabOpen = window->GetTabs().size() == 1 && window->GetTabs().front()->IsSelected();

            // Buy() takes no id and works on the chosen skin, so the skin sold for ads has to be
            // selected first.
            Tile(*window, "Skin_Toxic").Select();
            auto& buy = Find<AdsBuyButton>(*window);
            buy.Buy();
            // No wait lies between the two calls, so the second one meets the first purchase still
            // pending.
            buy.Buy();
            Tile(*window, "Skin_Ember").Select();
            Find<CloseButton>(*window).button->onClick.Invoke();
            // Half a second is short enough for the ad to be still running, so the next three
            // notes show the locked state.
            co_await Engine::Seconds(0.5);
            s.selectedWhilePending = c.Resolve<CrystalModelProvider>().SelectedId();
            s.blockedWhilePending = c.Resolve<UiBlocker>().IsBlocked;
            s.openWhilePending = static_cast<bool>(window);
            // Long enough for the ad to end, so the count and the released lock are read after the
            // purchase has finished.
            co_await Engine::Seconds(8.0);
            s.adsAfterDoubleBuy =
                c.Resolve<AdsItemBuyer>().GetAdsWatchCount(*c.Resolve<IShop>().GetItem<IShopItem>("Skin_Toxic"));
            s.blockedAfter = c.Resolve<UiBlocker>().IsBlocked;

            // Choosing this tile works again now that the lock is gone. Skin_Ember is sold for
            // coins, and the coin button is shown beside such a skin but hidden beside one sold
            // for ads, as the looks in the next test show.
            Tile(*window, "Skin_Ember").Select();
            auto& coins = Find<AdButton>(*window);
            coins.OnClick();
            coins.OnClick();
            // Closes the window directly while the ad runs. From here on the script reads only the
            // wallet, as the window may no longer exist.
            window->Close();
            co_await Engine::Seconds(8.0);
            s.coinsAfterClosedShop = Coins(c);
            s.done = true;
        }(container, seen);
    });
    ASSERT_TRUE(seen.done);
    EXPECT_TRUE(seen.firstTabOpen);
    EXPECT_EQ(seen.selectedWhilePending, "Skin_Toxic");
    EXPECT_TRUE(seen.blockedWhilePending);
    EXPECT_TRUE(seen.openWhilePending);
    EXPECT_EQ(seen.adsAfterDoubleBuy, 1) << "one ad for two taps";
    EXPECT_FALSE(seen.blockedAfter);
    // One ad pays 25, so a second ad started by the second tap would have made it 50.
    EXPECT_EQ(seen.coinsAfterClosedShop, 25.0) << "one ad's coins, paid after the shop closed";
}

/// What the window's buttons and a tile's label show at one moment.
struct Look {
    bool money = false;
    bool moneyUsable = false;
    std::string moneyLabel;
    bool ads = false;
    std::string adsLabel;
    bool coins = false;
    bool use = false;
    std::string tileLabel;
    bool tileBought = false;

    // Compares every field, so an expected look that leaves a field out also demands that it is
    // false or empty.
    bool operator==(const Look&) const = default;
};

// GoogleTest uses this to print a look when a comparison fails. Flags print as 0 or 1: the first
// expected look reads {money 1 '250', ads 0 '', coins 1, use 0, tile '250'}.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{money " << look.money << (look.moneyUsable ? " usable '" : " '") << look.moneyLabel << "', ads "
               << look.ads << " '" << look.adsLabel << "', coins " << look.coins << ", use " << look.use << ", tile '"
               << look.tileLabel << (look.tileBought ? "' bought}" : "'}");
}

/// A hidden button's state is left out: only what the player can see counts.
Look LookOf(Framework::Window& window, std::string_view id) {
    auto& money = Find<MoneyBuyButton>(window);
    auto& ads = Find<AdsBuyButton>(window);
    // A tile may have no price label; the look then holds an empty text and counts as not bought.
    const PriceLabel* label = Tile(window, id).GetObject().GetComponentInChildren<PriceLabel>(true);
    Look look{.money = money.GetObject().IsActiveSelf(),
              .ads = ads.GetObject().IsActiveSelf(),
              .coins = Find<CoinButton>(window).GetObject().IsActiveSelf(),
              .use = Find<UseCrystalButton>(window).GetObject().IsActiveSelf(),
              .tileLabel = label != nullptr ? label->label->GetText() : "",
              .tileBought = label != nullptr && label->boughtImage->IsActiveSelf()};
    // For Skin_Toxic the money button is hidden, so its label stays "" here whatever text the
    // button still carries from the skin chosen before.
    if (look.money) {
        look.moneyUsable = money.button->IsInteractable();
        look.moneyLabel = money.label->GetText();
    }
    if (look.ads) {
        look.adsLabel = ads.adsLabel->GetText();
    }
    return look;
}

// Gives the open shop, or null when there is none. A second open shop fails the test here, which
// is how the double tap on the open button is checked.
ShopWindow* OpenShop(Engine::Container& container) {
    ShopWindow* shop = nullptr;
    for (const Engine::Ref<Framework::Window>& window : container.Resolve<Framework::UiBuilder>().GetCurrentWindows()) {
        if (auto* found = dynamic_cast<ShopWindow*>(window.Get())) {
            EXPECT_EQ(shop, nullptr) << "one shop window at a time";
            shop = found;
        }
    }
    return shop;
}

struct Shown {
    std::size_t tabRow = 0;
    std::size_t tiles = 0;
    std::size_t placeholders = 0;
    std::string selectedOnOpen;
    std::string currentOnOpen;
    std::string coinLabel;
    std::vector<Look> looks;
    bool adsUsableWhenReady = false;
    std::string currentAfter;
    double coinsAfter = -1;
    bool unregisteredRefused = false;
    std::vector<std::string> warnings;
    // Both purchase signals write into this one list, a failure with a leading "-", so the order
    // between failures and purchases is kept.
    std::vector<std::string> attempts;
    bool done = false;
};

/// The open button opens one shop, whose grid and tab row are filled up with inert pieces and whose first skin is
/// chosen; the buttons and labels then follow the chosen skin: its price, whether the coins reach it, the ads
/// watched towards it, and the owned look with the use button once it is bought.
TEST(ShopWindow, TheButtonsAndLabelsFollowTheChosenSkinAndItsPurchase) {
    const Engine::Testing::TemporaryFolder folder;
    Shown shown;
    RunGame(folder / "data", false, [&shown](Engine::Container& container) {
        auto& bus = container.Resolve<Engine::SignalBus>();
        bus.Subscribe<ShopItemBought>([&shown](const ShopItemBought& bought) { shown.attempts.push_back(bought.Id); });
        bus.Subscribe<ShopItemFailedToBuy>(
            [&shown](const ShopItemFailedToBuy& failed) { shown.attempts.push_back("-" + failed.Id); });
        [](Engine::Container& c, Shown& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(4.0);
            for (const Engine::Ref<Framework::Window>& window : c.Resolve<Framework::UiBuilder>().GetCurrentWindows()) {
                if (auto* opener = window->GetObject().GetComponentInChildren<OpenShopButton>(true)) {
                    opener->TryOpen();
                    // The second try follows without a wait and must not lead to a second shop
                    // window.
                    opener->TryOpen();
                }
            }
            co_await Engine::Seconds(1.0);
            Engine::Ref<ShopWindow> window(OpenShop(c));
            if (!window) {
                // Leaves done at false, so a shop that did not open is reported by the first check
                // after the run.
                co_return;
            }
            s.tabRow = window->tabParent->GetChildCount();
            const auto& grid = Find<GroupView>(*window);
            s.tiles = grid.GetItemViews().size();
            s.placeholders = grid.GetPlaceholderCount();
            s.selectedOnOpen = c.Resolve<CrystalModelProvider>().SelectedId();
            s.currentOnOpen = c.Resolve<CrystalModelProvider>().CurrentId();
            s.coinLabel = Find<CoinButton>(*window).label->GetText();

            // Skin_Gold costs 250, so 249 is the last amount that must not reach it, and the
            // single coin given below makes exactly 250. The second look is taken without choosing
            // the tile again, so the button has to follow the wallet by itself.
            Give(c, "Coin", 249);
            Tile(*window, "Skin_Gold").Select();
            s.looks.push_back(LookOf(*window, "Skin_Gold"));
            Give(c, "Coin", 1);
            s.looks.push_back(LookOf(*window, "Skin_Gold"));

            Tile(*window, "Skin_Toxic").Select();
            auto& rewarded = c.Resolve<Sdk::IRewardedProvider>();
            // Waits at most 60 times half a second, 30 seconds in all, for a rewarded ad to load.
            // The short wait after the loop gives the button time to take up the change before its
            // state is read.
            for (int wait = 0; wait < 60 && !rewarded.HasRewardedVideos(); ++wait) {
                co_await Engine::Seconds(0.5);
            }
            co_await Engine::Seconds(0.1);
            s.looks.push_back(LookOf(*window, "Skin_Toxic"));
            s.adsUsableWhenReady = Find<AdsBuyButton>(*window).button->IsInteractable();
            // The first of three ads moves the label from 0/3 to 1/3 but does not buy the skin, so
            // this try is noted as "-Skin_Toxic".
            Find<AdsBuyButton>(*window).Buy();
            co_await Engine::Seconds(8.0);
            s.looks.push_back(LookOf(*window, "Skin_Toxic"));

            Tile(*window, "Skin_Gold").Select();
            // Takes the whole 250 coins, which the ad purchase left untouched, so the wallet ends
            // at 0.
            Find<MoneyBuyButton>(*window).Buy();
            co_await Engine::Seconds(0.5);
            s.looks.push_back(LookOf(*window, "Skin_Gold"));
            s.currentAfter = c.Resolve<CrystalModelProvider>().CurrentId();
            s.coinsAfter = Coins(c);

            // Capturing starts only here, so the list holds the warnings of the next call and none
            // from the steps before.
            const Engine::Testing::LogCapture log;
            s.unregisteredRefused = !co_await c.Resolve<IShop>().TryBuy("Skin_Nowhere");
            s.warnings = log.GetTexts(Engine::Log::Level::Warning);
            s.done = true;
        }(container, shown);
    });
    ASSERT_TRUE(shown.done);
    EXPECT_EQ(shown.tabRow, 3U) << "one tab and two inert ones";
    EXPECT_EQ(shown.tiles, 9U);
    EXPECT_EQ(shown.placeholders, 9U);
    EXPECT_EQ(shown.selectedOnOpen, "Skin_Ember") << "the first configured skin";
    EXPECT_EQ(shown.currentOnOpen, "default") << "a locked skin is only shown";
    EXPECT_EQ(shown.coinLabel, "+25");
    // In the order of the script: Skin_Gold with 249 and with 250 coins, Skin_Toxic before and
    // after one ad, then Skin_Gold once bought, whose tile keeps its price beside the bought mark.
    const std::vector<Look> expected{
        {.money = true, .moneyLabel = "250", .coins = true, .tileLabel = "250"},
        {.money = true, .moneyUsable = true, .moneyLabel = "250", .coins = true, .tileLabel = "250"},
        {.ads = true, .adsLabel = "0/3", .tileLabel = "0/3"},
        {.ads = true, .adsLabel = "1/3", .tileLabel = "1/3"},
        {.use = true, .tileLabel = "250", .tileBought = true},
    };
    // Stops the test on a different count, since the loop indexes the noted looks by the expected
    // size.
    ASSERT_EQ(shown.looks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown.looks[i], expected[i]) << "look " << i;
    }
    EXPECT_TRUE(shown.adsUsableWhenReady);
    EXPECT_EQ(shown.currentAfter, "Skin_Gold");
    EXPECT_EQ(shown.coinsAfter, 0.0);
    EXPECT_TRUE(shown.unregisteredRefused);
    EXPECT_EQ(shown.warnings, (std::vector<std::string>{"Try get unregistered item with id: Skin_Nowhere",
                                                        "Try buy unregistered item with id: Skin_Nowhere"}));
    EXPECT_EQ(shown.attempts, (std::vector<std::string>{"-Skin_Toxic", "Skin_Gold"}));
}

/// A skin used while a crystal waits on the bench for its partner: the crystal flies back and the skin lies alone,
/// where it waits for a partner of its own in place of making a pair that the player did not choose.
TEST(ShopWindow, ASkinUsedWhileACrystalLiesOnTheBenchTakesThatCrystalBackFirst) {
    const Engine::Testing::TemporaryFolder folder;
    Seen seen;
    RunGame(folder / "data", false, [&seen](Engine::Container& container) {
        // A player on level 3, who has found ice: past the crafting tutorials, which let onto the bench only the
        // crystal that their hand points at, or a skin of its kind.
        container.Resolve<ILevelProvider>().MoveTo(3);
        Give(container, "CrystalIce", 1);
        [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(4.0);
            auto& desk = c.Resolve<CraftingDeskController>();
            for (const Engine::Ref<CraftingCrystalView>& crystal : desk.GetCraftingCrystals()) {
                // Fire is a different kind from the frost skin, which counts as ice, so the
                // bench's first component tells which of the two lies there.
                if (crystal->CrystalId == "CrystalFire") {
                    desk.InteractWithCrystal(*crystal);
                }
            }
            co_await Engine::Seconds(1.0);
            Give(c, "Coin", 90);
            // The purchase has to end before the signal is fired: the signal is sent without an
            // id, and a bought skin becomes the current one.
            co_await c.Resolve<IShop>().TryBuy("Skin_Frost");
            c.Resolve<Engine::SignalBus>().Fire<ShopCrystalUsed>();
            // Gives the fire crystal time to fly back and the skin time to reach the bench before
            // the bench is read.
            co_await Engine::Seconds(1.5);
            const CraftBench& bench = *desk.craftBench;
            s.benchFirst = bench.FirstCraftComponent();
            s.benchSecond = bench.SecondCraftComponent();
            // With nothing in the first place the name stays empty and the check below fails, in
            // place of a null pointer being used.
            if (const CraftingCrystalView* lying = bench.crystalsPlaceholders.front().insertedCrystal.Get()) {
                s.benchCopy = lying->GetObject().GetName();
            }
            s.done = true;
        }(container, seen);
    });
    ASSERT_TRUE(seen.done);
    EXPECT_EQ(seen.benchFirst, "CrystalIce");
    EXPECT_EQ(seen.benchSecond, "");
    // The component id is that of plain ice, so only the object's name shows that the skin's own
    // crystal lies there.
    EXPECT_EQ(seen.benchCopy, "FrostCrystal");
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
