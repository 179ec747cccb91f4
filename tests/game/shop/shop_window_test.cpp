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
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Vortane::Game {
namespace {

using Dev::Testing::RunGame;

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
    T* found = window.GetObject().GetComponentInChildren<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
}

ShopItemView& Tile(Framework::Window& window, std::string_view id) {
    for (ShopItemView* tile : window.GetObject().GetComponentsInChildren<ShopItemView>(true)) {
        if (tile->ItemId() == id) {
            return *tile;
        }
    }
    throw Engine::Error(Engine::Format("No tile of {0}.", id));
}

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
    const Engine::Testing::TemporaryFolder folder;
    Seen seen;
    RunGame(folder / "data", false, [&seen](Engine::Container& container) {
        [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(4.0);
            Framework::PlayerPrefsStoredValue<ShopGroup>(Engine::Application::Current().GetSettings(),
                                                         std::string(ShopWindow::TabKey), ShopGroup::Vip)
                .SetValue(ShopGroup::Epic);
            auto& builder = c.Resolve<Framework::UiBuilder>();
            Engine::Ref<ShopWindow> window(builder.CreateWindow<ShopWindow>());
            co_await Engine::Seconds(1.0);
            s.firstTabOpen = window->GetTabs().size() == 1 && window->GetTabs().front()->IsSelected();

            Tile(*window, "Skin_Toxic").Select();
            auto& buy = Find<AdsBuyButton>(*window);
            buy.Buy();
            buy.Buy();
            Tile(*window, "Skin_Ember").Select();
            Find<CloseButton>(*window).button->onClick.Invoke();
            co_await Engine::Seconds(0.5);
            s.selectedWhilePending = c.Resolve<CrystalModelProvider>().SelectedId();
            s.blockedWhilePending = c.Resolve<UiBlocker>().IsBlocked;
            s.openWhilePending = static_cast<bool>(window);
            co_await Engine::Seconds(8.0);
            s.adsAfterDoubleBuy =
                c.Resolve<AdsItemBuyer>().GetAdsWatchCount(*c.Resolve<IShop>().GetItem<IShopItem>("Skin_Toxic"));
            s.blockedAfter = c.Resolve<UiBlocker>().IsBlocked;

            Tile(*window, "Skin_Ember").Select();
            auto& coins = Find<AdButton>(*window);
            coins.OnClick();
            coins.OnClick();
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
    EXPECT_EQ(seen.coinsAfterClosedShop, 25.0) << "one ad's coins, paid after the shop closed";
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
                if (crystal->CrystalId == "CrystalFire") {
                    desk.InteractWithCrystal(*crystal);
                }
            }
            co_await Engine::Seconds(1.0);
            Give(c, "Coin", 90);
            co_await c.Resolve<IShop>().TryBuy("Skin_Frost");
            c.Resolve<Engine::SignalBus>().Fire<ShopCrystalUsed>();
            co_await Engine::Seconds(1.5);
            const CraftBench& bench = *desk.craftBench;
            s.benchFirst = bench.FirstCraftComponent();
            s.benchSecond = bench.SecondCraftComponent();
            if (const CraftingCrystalView* lying = bench.crystalsPlaceholders.front().insertedCrystal.Get()) {
                s.benchCopy = lying->GetObject().GetName();
            }
            s.done = true;
        }(container, seen);
    });
    ASSERT_TRUE(seen.done);
    EXPECT_EQ(seen.benchFirst, "CrystalIce");
    EXPECT_EQ(seen.benchSecond, "");
    EXPECT_EQ(seen.benchCopy, "FrostCrystal");
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
