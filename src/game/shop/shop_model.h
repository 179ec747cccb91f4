#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/inject/container.h"
#include "engine/inject/lazy_injected.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/ads/advertiser.h"
#include "services/configuration/configurable.h"
#include "services/currencies/money.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {

class PreviewModel;

/// The shop's groups, in the numbers of "shop".
enum class ShopGroup : std::int32_t { Vip = 0, Epic = 1 };

/// One thing that the shop sells, known by its id.
class IShopItem {
public:
    virtual ~IShopItem() = default;
    virtual const std::string& Id() const = 0;
    virtual std::string Name() const = 0;
    virtual bool IsBought() const = 0;
    virtual bool IsSelected() const = 0;
    /// The model that the shop shows for it.
    virtual Engine::Template<PreviewModel> GetPreviewModel() const = 0;
    virtual void GiveToPlayer() = 0;
    virtual void Select() = 0;
};

/// One way of paying for an item.
class IItemBuyer {
public:
    virtual ~IItemBuyer() = default;
    virtual bool CanBuy(const IShopItem& item) = 0;
    /// True once the item is paid for.
    virtual Engine::Task<bool> TryBuy(const IShopItem& item) = 0;
};

class IAdsWatchedProvider {
public:
    virtual ~IAdsWatchedProvider() = default;
    virtual int GetAdsWatchCount(const IShopItem& item) const = 0;
};

class IItemPriceProvider {
public:
    virtual ~IItemPriceProvider() = default;
    /// None for an item without a price.
    virtual std::optional<Services::Money> TryGetPrice(const IShopItem& item) const = 0;
    /// Throws Error for an item without a price.
    virtual Services::Money GetPrice(const IShopItem& item) const = 0;
};

class IItemAdsProvider {
public:
    virtual ~IItemAdsProvider() = default;
    virtual bool TryGetAds(const IShopItem& item, int& ads) const = 0;
    /// Throws Error for an item that is not sold for ads.
    virtual int GetAds(const IShopItem& item) const = 0;
};

/// The items on sale, each with its buyer.
class IShop {
public:
    virtual ~IShop() = default;
    virtual void RegisterItem(std::shared_ptr<IShopItem> item, IItemBuyer& buyer) = 0;
    /// The first item of the id, or null after a warning.
    virtual IShopItem* FindItem(std::string_view id) = 0;
    virtual IItemBuyer* FindBuyer(std::string_view id) = 0;
    virtual bool CanBuy(const IShopItem* item) = 0;
    virtual Engine::Task<bool> TryBuy(std::string id) = 0;
    virtual bool HasItemWithId(std::string_view id) const = 0;
    virtual bool HasAnyItemToBuy() = 0;

    template <class T>
    T* GetItem(std::string_view id) {
        IShopItem* item = FindItem(id);
        return item == nullptr ? nullptr : &dynamic_cast<T&>(*item);
    }
    /// The buyer of the id when it is a T, else null.
    template <class T>
    T* GetBuyerFor(std::string_view id) {
        return dynamic_cast<T*>(FindBuyer(id));
    }
};

/// Fired after a purchase.
struct ShopItemBought {
    std::string Id;
};
/// Fired when a buyer refused, also after each ad that does not yet buy its item.
struct ShopItemFailedToBuy {
    std::string Id;
};
struct ShopItemSelected {
    std::string Id;
};
struct ShopOpened {};
struct ShopClosed {};
/// The owned skin chosen in the shop goes onto the desk.
struct ShopCrystalUsed {};

struct IItemUnlocked {
    std::string Id;
    std::string Name;
    std::string UnlockType;
};
struct ItemUnlocked : IItemUnlocked {};
struct CrystalUnlocked final : ItemUnlocked {
    using Interfaces = Engine::SignalInterfaces<IItemUnlocked>;
};

/// One group of the shop, with its item ids in display order.
struct ShopGroupConfig {
    static void Describe(Engine::TypeBuilder<ShopGroupConfig>& type) {
        type.Field("Name", &ShopGroupConfig::Name).Field("Items", &ShopGroupConfig::Items);
    }

    ShopGroup Name = ShopGroup::Vip;
    std::vector<std::string> Items;
};

struct ShopConfig {
    static void Describe(Engine::TypeBuilder<ShopConfig>& type) {
        type.Field("CoinsPerAd", &ShopConfig::CoinsPerAd).Field("Groups", &ShopConfig::Groups);
    }

    /// Coins for one watched ad from the shop's coin button.
    int CoinsPerAd = 0;
    std::vector<ShopGroupConfig> Groups;
};

struct ItemPriceConfig {
    static void Describe(Engine::TypeBuilder<ItemPriceConfig>& type) {
        type.Field("ItemId", &ItemPriceConfig::ItemId)
            .Field("Price", &ItemPriceConfig::Price)
            .Field("Currency", &ItemPriceConfig::Currency);
    }

    std::string ItemId;
    int Price = 0;
    /// A currency name of the money factory.
    std::string Currency;
};

struct ItemAdsConfig {
    static void Describe(Engine::TypeBuilder<ItemAdsConfig>& type) {
        type.Field("ItemId", &ItemAdsConfig::ItemId).Field("Ads", &ItemAdsConfig::Ads);
    }

    std::string ItemId;
    /// Watched rewarded ads that buy the item.
    int Ads = 0;
};

/// The shop's configuration: "shop", "item_price" and "item_ads".
class ShopsConfigs final : public Services::IPostProcessable {
public:
    static void DescribeConfig(Services::ConfigurableBuilder<ShopsConfigs>& type);

    /// Logs an error for a negative price or ad count.
    void PostProcess() override;

    Game::ShopConfig ShopConfig;
    std::vector<Game::ItemPriceConfig> ItemPriceConfig;
    std::vector<Game::ItemAdsConfig> ItemAdsConfig;
};

class Shop final : public IShop {
public:
    static void Describe(Engine::TypeBuilder<Shop>& type) { type.Inject(&Shop::signalBus); }

    /// A second item of the same id is kept behind the first; its buyer replaces the first's.
    void RegisterItem(std::shared_ptr<IShopItem> item, IItemBuyer& buyer) override;
    IShopItem* FindItem(std::string_view id) override;
    IItemBuyer* FindBuyer(std::string_view id) override;
    bool CanBuy(const IShopItem* item) override;
    Engine::Task<bool> TryBuy(std::string id) override;
    bool HasItemWithId(std::string_view id) const override;
    bool HasAnyItemToBuy() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    std::vector<std::shared_ptr<IShopItem>> items;
    std::vector<std::pair<std::string, IItemBuyer*>> buyers;
};

class ItemPriceProvider final : public IItemPriceProvider {
public:
    static void Describe(Engine::TypeBuilder<ItemPriceProvider>& type) {
        type.Inject(&ItemPriceProvider::configs).Inject(&ItemPriceProvider::moneyFactory);
    }

    std::optional<Services::Money> TryGetPrice(const IShopItem& item) const override;
    Services::Money GetPrice(const IShopItem& item) const override;

private:
    Engine::Injected<ShopsConfigs> configs;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
};

class ItemAdsProvider final : public IItemAdsProvider {
public:
    static void Describe(Engine::TypeBuilder<ItemAdsProvider>& type) { type.Inject(&ItemAdsProvider::configs); }

    bool TryGetAds(const IShopItem& item, int& ads) const override;
    int GetAds(const IShopItem& item) const override;

private:
    Engine::Injected<ShopsConfigs> configs;
};

/// Pays the item's price from the wallet.
class MoneyItemBuyer final : public IItemBuyer {
public:
    static void Describe(Engine::TypeBuilder<MoneyItemBuyer>& type) {
        type.Inject(&MoneyItemBuyer::priceProvider).Inject(&MoneyItemBuyer::wallet);
    }

    bool CanBuy(const IShopItem& item) override;
    Engine::Task<bool> TryBuy(const IShopItem& item) override;

private:
    Engine::Injected<IItemPriceProvider> priceProvider;
    Engine::Injected<Services::IWallet> wallet;
};

/// The section "Item Ads": the ads watched towards each item.
struct AdsItemSave final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "Item Ads";
    static void Describe(Engine::TypeBuilder<AdsItemSave>& type) { type.Field("AdsWatched", &AdsItemSave::AdsWatched); }

    std::vector<std::pair<std::string, int>> AdsWatched;
};

/// Buys an item with a number of watched rewarded ads on "Shop", counted per item and saved.
class AdsItemBuyer final : public Services::SaveableComponent<AdsItemSave>,
                           public IItemBuyer,
                           public IAdsWatchedProvider {
public:
    static constexpr std::string_view Placement = "Shop";

    static void Describe(Engine::TypeBuilder<AdsItemBuyer>& type) {
        type.Base<SaveableComponent<AdsItemSave>>()
            .Inject(&AdsItemBuyer::adsProvider)
            .Inject(&AdsItemBuyer::advertiser);
    }

    bool CanBuy(const IShopItem& item) override;
    /// True only for the ad that brings the count up to the item's number.
    Engine::Task<bool> TryBuy(const IShopItem& item) override;
    int GetAdsWatchCount(const IShopItem& item) const override;

    std::shared_ptr<AdsItemSave> Serialize() override;
    void Deserialize(const AdsItemSave& save, Engine::UtcTime lastSaveTime) override;

private:
    int& CountOf(const std::string& id);

    // On first use: the buyer is made with the save's sections, before the configuration and the ads are needed.
    Engine::LazyInjected<IItemAdsProvider> adsProvider;
    Engine::LazyInjected<IAdvertiser> advertiser;
    std::vector<std::pair<std::string, int>> adsWatched;
};

}  // namespace Kestrova::Vortane::Game
