#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/command.h"
#include "framework/settings/stored_value.h"
#include "framework/ui/window.h"
#include "game/ads/advertiser.h"
#include "game/shop/shop_model.h"
#include "services/saves/saveable.h"
#include "services/wallet/wallet.h"

namespace Engine {
class Object;
class Texture;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
class UiBuilder;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class GroupTab;
class GroupView;
class PreviewAnchor;
class ShopItemView;
class ShopWindow;
class PriceLabel;
class MoneyPriceLabel;
class AdsPriceLabel;

/// Held while a purchase runs: tabs, tiles, the close button and further purchases ignore taps meanwhile.
class UiBlocker {
public:
    static void Describe(Engine::TypeBuilder<UiBlocker>& /*type*/) {}

    bool IsBlocked = false;
};

// ---- Settings and factories ----

struct TabIcon {
    static void Describe(Engine::TypeBuilder<TabIcon>& type) {
        type.Field("group", &TabIcon::group).Field("sprite", &TabIcon::sprite);
    }

    ShopGroup group = ShopGroup::Vip;
    std::shared_ptr<const Engine::Texture> sprite;
};

struct ShopIcon {
    static void Describe(Engine::TypeBuilder<ShopIcon>& type) {
        type.Field("itemId", &ShopIcon::itemId)
            .Field("activeSprite", &ShopIcon::activeSprite)
            .Field("inactiveSprite", &ShopIcon::inactiveSprite);
    }

    std::string itemId;
    /// The owned look.
    std::shared_ptr<const Engine::Texture> activeSprite;
    /// The locked look.
    std::shared_ptr<const Engine::Texture> inactiveSprite;
};

/// The shop's pictures. "Settings/Shop/ShopIconSettings". Only the first entry of a key counts; whatever it lacks
/// shows the default sprite.
class ShopIconSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<ShopIconSettings>& type) {
        type.Field("tabIcons", &ShopIconSettings::tabIcons)
            .Field("icons", &ShopIconSettings::icons)
            .Field("defaultSprite", &ShopIconSettings::defaultSprite);
    }

    std::shared_ptr<const Engine::Texture> GetSpriteFor(ShopGroup group) const;
    std::shared_ptr<const Engine::Texture> GetActiveSpriteFor(std::string_view id) const;
    std::shared_ptr<const Engine::Texture> GetInactiveSpriteFor(std::string_view id) const;

    std::vector<TabIcon> tabIcons;
    std::vector<ShopIcon> icons;
    std::shared_ptr<const Engine::Texture> defaultSprite;
};

/// The templates of the shop window's pieces. "Settings/Shop/ShopPrefabSettings".
class ShopPrefabSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<ShopPrefabSettings>& type);

    /// Refuses a missing template, naming its field.
    void CheckRead(const Engine::DataNode& node) const override;

    Engine::Template<GroupView> group;
    Engine::Template<GroupTab> tab;
    Engine::Template<> dummyTab;
    Engine::Template<ShopItemView> item;
    Engine::Template<> dummyItem;
    Engine::Template<MoneyPriceLabel> moneyLabel;
    Engine::Template<AdsPriceLabel> adsLabel;
};

class IItemFactory {
public:
    virtual ~IItemFactory() = default;
    /// One injected item per id of the group; throws Error for a group that has no maker.
    virtual std::vector<std::shared_ptr<IShopItem>> GetItemsFor(const ShopGroupConfig& group) = 0;
};

/// Every group sells crystal skins.
class ItemFactory final : public IItemFactory {
public:
    static void Describe(Engine::TypeBuilder<ItemFactory>& type) { type.Inject(&ItemFactory::container); }

    std::vector<std::shared_ptr<IShopItem>> GetItemsFor(const ShopGroupConfig& group) override;

private:
    Engine::Injected<Engine::Container> container;
};

/// Registers every configured item with its buyer: the ads buyer for an id in "item_ads", else the money buyer.
class PrepareShopCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<PrepareShopCommand>& type) {
        type.Inject(&PrepareShopCommand::configs)
            .Inject(&PrepareShopCommand::itemFactory)
            .Inject(&PrepareShopCommand::moneyBuyer)
            .Inject(&PrepareShopCommand::adsBuyer)
            .Inject(&PrepareShopCommand::adsProvider)
            .Inject(&PrepareShopCommand::shop);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ShopsConfigs> configs;
    Engine::Injected<IItemFactory> itemFactory;
    Engine::Injected<MoneyItemBuyer> moneyBuyer;
    Engine::Injected<AdsItemBuyer> adsBuyer;
    Engine::Injected<IItemAdsProvider> adsProvider;
    Engine::Injected<IShop> shop;
};

class PriceLabelFactory {
public:
    static void Describe(Engine::TypeBuilder<PriceLabelFactory>& type) {
        type.Inject(&PriceLabelFactory::prefabs).Inject(&PriceLabelFactory::shop);
    }

    /// The ads label for an item of the ads buyer, else the money label; filled at once.
    PriceLabel& Create(IShopItem& item);

private:
    Engine::Injected<const ShopPrefabSettings> prefabs;
    Engine::Injected<IShop> shop;
};

class ShopGroupFactory {
public:
    static void Describe(Engine::TypeBuilder<ShopGroupFactory>& type) { type.Inject(&ShopGroupFactory::prefabs); }

    /// One grid for every group's items: the form the window uses.
    GroupView& CreateSingleGroup(const ShopConfig& config, Engine::Object& parent);
    GroupView& Create(const ShopGroupConfig& config, Engine::Object& parent);

private:
    Engine::Injected<const ShopPrefabSettings> prefabs;
};

class ShopTabFactory {
public:
    static void Describe(Engine::TypeBuilder<ShopTabFactory>& type) { type.Inject(&ShopTabFactory::prefabs); }

    GroupTab& Create(Engine::Object& parent);
    /// A plain copy, neither injected nor filled.
    Engine::Object& CreateDummy(Engine::Object& parent);

private:
    Engine::Injected<const ShopPrefabSettings> prefabs;
};

class ShopItemFactory {
public:
    static void Describe(Engine::TypeBuilder<ShopItemFactory>& type) {
        type.Inject(&ShopItemFactory::prefabs).Inject(&ShopItemFactory::shop).Inject(&ShopItemFactory::labels);
    }

    /// A tile of the registered item, with its price label; throws Error for an id the shop does not know.
    ShopItemView& Create(GroupView& group, const std::string& itemId, Engine::Object& parent);
    Engine::Object& CreateDummy(Engine::Object& parent);
    PriceLabel& GetPriceLabel(IShopItem& item) { return labels->Create(item); }

private:
    Engine::Injected<const ShopPrefabSettings> prefabs;
    Engine::Injected<IShop> shop;
    Engine::Injected<PriceLabelFactory> labels;
};

// ---- The window, its tabs and its grid ----

/// The shop over home: one grid of every group's skins under a row of tabs, the chosen skin's model, and the
/// purchase buttons. Touch input on the world is off while it is open, and it closes when a craft ends.
class ShopWindow final : public Framework::Window {
public:
    static constexpr std::string_view TabKey = "shop_tab";

    static void Describe(Engine::TypeBuilder<ShopWindow>& type);

    void PrepareTabs(const std::vector<Engine::Ref<GroupView>>& views);
    /// Turns off the tab that is on.
    void SwitchTab(ShopGroup shopGroup);
    const std::vector<Engine::Ref<GroupTab>>& GetTabs() const { return tabs; }

    int minimumTabs = 1;
    Engine::Ref<Engine::Object> tabParent;
    Engine::Ref<Engine::Object> groupParent;

protected:
    void Start() override;
    void BeforeClosing() override;

private:
    void CreateTab(GroupView& groupView);

    Engine::Injected<ShopsConfigs> configs;
    Engine::Injected<Framework::IInputProvider> inputProvider;
    Engine::Injected<Services::ISaveScheduler> saveScheduler;
    Engine::Injected<ShopGroupFactory> groupFactory;
    Engine::Injected<ShopTabFactory> tabFactory;
    Engine::Injected<PreviewAnchor> previewAnchor;
    Engine::Injected<Engine::SignalBus> signalBus;
    std::unique_ptr<Framework::PlayerPrefsStoredValue<ShopGroup>> lastTab;
    std::vector<Engine::Ref<GroupTab>> tabs;
};

/// A tab of one grid.
class GroupTab final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<GroupTab>& type);

    void Init(GroupView& view, ShopWindow& shopWindow);
    void PrepareView();
    void Toggle(bool value);
    /// The tab's button: ignored while it is on or a purchase runs.
    void Select();
    void Activate() { Toggle(true); }
    void Deactivate() { Toggle(false); }

    ShopGroup GetShopGroup() const;
    bool IsSelected() const;

    Engine::Ref<Engine::Object> active;
    Engine::Ref<Engine::Object> inactive;
    Engine::Ref<Engine::Image> activeImage;
    Engine::Ref<Engine::Image> inactiveImage;

private:
    Engine::Injected<UiBlocker> blocker;
    Engine::Injected<const ShopIconSettings> icons;
    Engine::Ref<GroupView> groupView;
    Engine::Ref<ShopWindow> window;
};

/// The grid of tiles, filled with inert tiles up to `itemsInGroup`, popping in tile by tile whenever it is shown.
class GroupView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<GroupView>& type);

    /// Every group's items in one grid, under the first group's name; the first tile is then selected.
    void Init(const ShopConfig& config);
    void Init(const ShopGroupConfig& group);
    void UnselectItems();

    ShopGroup GetShopGroup() const { return shopGroup; }
    const std::vector<Engine::Ref<ShopItemView>>& GetItemViews() const { return itemViews; }
    std::size_t GetPlaceholderCount() const { return placeholders.size(); }

    Engine::Ref<Engine::Object> parent;
    int itemsInGroup = 9;
    float delay = 0.04F;
    float showTime = 0.25F;

protected:
    void Enabled() override;

private:
    void CreateItems(const ShopGroupConfig& group);
    void CreateDummyItems();

    Engine::Injected<ShopItemFactory> itemFactory;
    ShopGroup shopGroup = ShopGroup::Vip;
    std::vector<Engine::Ref<ShopItemView>> itemViews;
    std::vector<Engine::Ref<Engine::Transform>> placeholders;
};

/// One skin's tile: its owned or locked picture, its outline while chosen, and its price label.
class ShopItemView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShopItemView>& type);

    void Init(GroupView& group, IShopItem& shopItem);
    void InitView();
    void Toggle(bool isActive);
    void ToggleBought(bool isBought);
    void ShowPreview();
    void SetPriceLabel(PriceLabel& label);
    /// The tile's button: ignored while a purchase runs.
    void Select();
    void Activate();

    const std::string& ItemId() const;
    bool IsSelected() const;
    IShopItem* GetItem() const { return item; }

    Engine::Ref<Engine::Image> boughtIcon;
    Engine::Ref<Engine::Image> notBoughtIcon;
    Engine::Ref<Engine::Object> outline;
    Engine::Ref<Engine::Object> priceLabelParent;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnBought(const ShopItemBought& bought);

    Engine::Injected<PreviewAnchor> previewAnchor;
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<UiBlocker> blocker;
    Engine::Injected<const ShopIconSettings> icons;
    Engine::Ref<GroupView> groupView;
    IShopItem* item = nullptr;
};

/// Opens the shop, once at a time.
class OpenShopButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<OpenShopButton>& type);

    void TryOpen();

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
    Engine::Injected<Framework::IInputProvider> inputProvider;
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Closes the shop, unless a purchase runs.
class CloseButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CloseButton>& type);

    Engine::Ref<ShopWindow> shopWindow;
    Engine::Ref<Engine::Button> button;

protected:
    void Start() override;

private:
    void OnClick();

    Engine::Injected<UiBlocker> blocker;
    Engine::Injected<Engine::SignalBus> signalBus;
};

// ---- Purchase buttons and price labels ----

/// An extra picture on a button: white while the button is usable, its own colour while it is not.
struct AdditionalIcons {
    static void Describe(Engine::TypeBuilder<AdditionalIcons>& type) {
        type.Field("additionalIcon", &AdditionalIcons::additionalIcon)
            .Field("additionalIconColor", &AdditionalIcons::additionalIconColor);
    }

    Engine::Ref<Engine::Image> additionalIcon;
    Engine::Color additionalIconColor = Engine::Color::White();
};

/// Follows the selected item and buys it; hidden while the item is bought or sold another way.
class BuyButton : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BuyButton>& type);

    /// Holds the purchase lock until the purchase ends, whichever way it ends.
    Engine::FireAndForget Buy();
    IShopItem* GetItem() const { return item; }

    Engine::Ref<Engine::Button> button;
    std::vector<AdditionalIcons> additionalIcons;

protected:
    void Created() override;
    void Destroyed() override;

    virtual bool CanBuy(const IShopItem* shopItem);
    virtual void UpdateState(bool isAvailable);
    void AvailabilityChanged(bool isAvailable) { UpdateState(isAvailable); }

    Engine::Injected<IShop> shop;
    Engine::Injected<UiBlocker> blocker;
    Engine::Injected<Engine::SignalBus> signalBus;
    IShopItem* item = nullptr;

private:
    void OnSelected(const ShopItemSelected& selected);
    void OnAttempted(const std::string& id);
};

class MoneyBuyButton final : public BuyButton {
public:
    static void Describe(Engine::TypeBuilder<MoneyBuyButton>& type);

    Engine::Ref<Engine::Text> label;

protected:
    void Start() override;
    void Destroyed() override;
    bool CanBuy(const IShopItem* shopItem) override;
    void UpdateState(bool isAvailable) override;

private:
    Engine::Injected<IItemPriceProvider> priceProvider;
};

class AdsBuyButton final : public BuyButton {
public:
    static void Describe(Engine::TypeBuilder<AdsBuyButton>& type);

    Engine::Ref<Engine::Text> adsLabel;

protected:
    void Start() override;
    void Destroyed() override;
    bool CanBuy(const IShopItem* shopItem) override;
    void UpdateState(bool isAvailable) override;

private:
    void OnAvailability(bool isAvailable);

    Engine::Injected<IAdsWatchedProvider> watchedProvider;
    Engine::Injected<IItemAdsProvider> adsProvider;
    Engine::Injected<IAdvertiser> advertiser;
    bool listening = false;
};

/// Shows a rewarded ad on its placement and tells how it ended; clicks are ignored while its ad is on.
class AdButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AdButton>& type);

    void SetPlacement(std::string value) { placement = std::move(value); }
    /// Runs for a watched or clicked ad, even when the button has gone by then.
    void SetReward(std::function<void()> value) { reward = std::move(value); }
    void OnClick();
    bool IsAdPending() const { return *pending; }

    std::string placement = "GenericRewarded";
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Object> noConnection;
    std::vector<AdditionalIcons> additionalIcons;

    Engine::Event<> OnAdStarted;
    Engine::Event<> OnAdWatched;
    Engine::Event<> OnAdFailed;
    Engine::Event<> OnAdClosed;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnAvailability(bool isAvailable);

    Engine::Injected<IAdvertiser> advertiser;
    /// Shared with the ad under way, which outlives the button when the window closes meanwhile.
    std::shared_ptr<bool> pending = std::make_shared<bool>(false);
    std::function<void()> reward;
    bool listening = false;
};

/// Coins for a watched ad, shown beside a locked skin that is sold for coins. The coins are paid even when the shop
/// has closed while the ad ran.
class CoinButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoinButton>& type);

    Services::Amount Amount() const;

    Engine::Ref<Engine::Text> label;
    Engine::Ref<AdButton> adButton;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnSelected(const ShopItemSelected& selected);

    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<ShopsConfigs> configs;
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<IShop> shop;
    Engine::Injected<Services::ISaveScheduler> saveScheduler;
};

/// Puts the owned skin on the desk; shown for an owned skin only.
class UseCrystalButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<UseCrystalButton>& type);

    void UseCrystal();

    Engine::Ref<Engine::Button> button;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnSelected(const ShopItemSelected& selected);

    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<IShop> shop;
    Engine::Injected<UiBlocker> blocker;
};

/// A tile's price: its holder while the item is locked, its bought picture once it is owned.
class PriceLabel : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PriceLabel>& type);

    void Init(IShopItem& shopItem);
    virtual void UpdateView();

    Engine::Ref<Engine::Object> holder;
    Engine::Ref<Engine::Object> boughtImage;
    Engine::Ref<Engine::Text> label;

protected:
    void Created() override;
    void Destroyed() override;

    IShopItem* item = nullptr;

private:
    void OnAttempted(const std::string& id);

    Engine::Injected<Engine::SignalBus> signalBus;
};

class MoneyPriceLabel final : public PriceLabel {
public:
    static void Describe(Engine::TypeBuilder<MoneyPriceLabel>& type);

    void UpdateView() override;

private:
    Engine::Injected<IItemPriceProvider> priceProvider;
};

class AdsPriceLabel final : public PriceLabel {
public:
    static void Describe(Engine::TypeBuilder<AdsPriceLabel>& type);

    void UpdateView() override;

private:
    Engine::Injected<IAdsWatchedProvider> watchedProvider;
    Engine::Injected<IItemAdsProvider> adsProvider;
};

/// Adds the shop's types.
void AddShopTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
