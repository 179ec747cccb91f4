/*
 * Sells items by id and pays for them in one of two ways, with money from the wallet or with
 * watched ads. Items and their buyers must be registered first; Shop::TryBuy then finds both by
 * id, awaits the buyer, hands the item over and fires a signal with the result. The price and ad
 * providers read the configuration lists on each call, so the buyers keep no prices of their own.
 * The ad counts are the state that is saved here.
 */
#include "game/shop/shop_model.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Game {

void ShopsConfigs::DescribeConfig(Services::ConfigurableBuilder<ShopsConfigs>& type) {
    type.JsonProperty("ShopConfig", &ShopsConfigs::ShopConfig, {.Key = "shop"})
        .JsonProperty("ItemPriceConfig", &ShopsConfigs::ItemPriceConfig, {.Key = "item_price"})
        .JsonProperty("ItemAdsConfig", &ShopsConfigs::ItemAdsConfig, {.Key = "item_ads"});
}

// Reports bad entries but leaves them in the lists, so the providers still return a negative price
// or count as it was read.
void ShopsConfigs::PostProcess() {
    // The type needs its Game:: here, because inside the class the plain name means the member
    // list.
    for (const Game::ItemPriceConfig& price : ItemPriceConfig) {
        if (price.Price < 0) {
            Engine::Log::Error("\"item_price\": the item \"{0}\" costs {1}, but a price is 0 or more.", price.ItemId,
                               price.Price);
        }
    }
    for (const Game::ItemAdsConfig& ads : ItemAdsConfig) {
        if (ads.Ads < 0) {
            Engine::Log::Error("\"item_ads\": the item \"{0}\" needs {1} ads, but a count is 0 or more.", ads.ItemId,
                               ads.Ads);
        }
    }
}

void Shop::RegisterItem(std::shared_ptr<IShopItem> item, IItemBuyer& buyer) {
    // Copied before the move below, which empties the item pointer. The buyer is kept as a plain
    // pointer, so it must outlive the shop.
    const std::string id = item->Id();
    items.push_back(std::move(item));
    const auto found = std::ranges::find(buyers, id, &std::pair<std::string, IItemBuyer*>::first);
    if (found != buyers.end()) {
        found->second = &buyer;
    } else {
        buyers.emplace_back(id, &buyer);
    }
}

IShopItem* Shop::FindItem(std::string_view id) {
    for (const std::shared_ptr<IShopItem>& item : items) {
        if (item->Id() == id) {
            return item.get();
        }
    }
    Engine::Log::Warning("Try get unregistered item with id: {0}", id);
    return nullptr;
}

IItemBuyer* Shop::FindBuyer(std::string_view id) {
    const auto found = std::ranges::find(buyers, id, &std::pair<std::string, IItemBuyer*>::first);
    return found == buyers.end() ? nullptr : found->second;
}

bool Shop::CanBuy(const IShopItem* item) {
    if (item == nullptr || item->IsBought()) {
        return false;
    }
    IItemBuyer* buyer = FindBuyer(item->Id());
    return buyer != nullptr && buyer->CanBuy(*item);
}

// An unknown or already owned id ends with false and no signal, while an item without a buyer
// counts as a failed purchase and is signalled. The id is taken by value, so it is still there
// when the buyer's task resumes.
Engine::Task<bool> Shop::TryBuy(std::string id) {
    IShopItem* item = FindItem(id);
    if (item == nullptr) {
        Engine::Log::Warning("Try buy unregistered item with id: {0}", id);
        co_return false;
    }
    if (item->IsBought()) {
        Engine::Log::Warning("Try buy expired item with id: {0}", id);
        co_return false;
    }
    IItemBuyer* buyer = FindBuyer(id);
    bool bought = false;
    if (buyer != nullptr) {
        bought = co_await buyer->TryBuy(*item);
    }
    if (bought) {
        // Given before the signal, so that listeners of ShopItemBought already find the item
        // bought.
        item->GiveToPlayer();
        signalBus->Fire(ShopItemBought{id});
    } else {
        signalBus->Fire(ShopItemFailedToBuy{id});
    }
    co_return bought;
}

bool Shop::HasItemWithId(std::string_view id) const {
    return std::ranges::any_of(items, [id](const std::shared_ptr<IShopItem>& item) { return item->Id() == id; });
}

// Counts what can be bought at this moment: a price beyond the wallet or a missing ad makes an
// item not count.
bool Shop::HasAnyItemToBuy() {
    return std::ranges::any_of(items, [this](const std::shared_ptr<IShopItem>& item) { return CanBuy(item.get()); });
}

std::optional<Services::Money> ItemPriceProvider::TryGetPrice(const IShopItem& item) const {
    const auto& prices = configs->ItemPriceConfig;
    // Looks for the entry first, because GetPrice throws where this method has to answer with
    // nothing.
    if (std::ranges::none_of(prices, [&item](const ItemPriceConfig& entry) { return entry.ItemId == item.Id(); })) {
        return std::nullopt;
    }
    return GetPrice(item);
}

Services::Money ItemPriceProvider::GetPrice(const IShopItem& item) const {
    const auto& prices = configs->ItemPriceConfig;
    const auto found = std::ranges::find(prices, item.Id(), &ItemPriceConfig::ItemId);
    if (found == prices.end()) {
        throw Engine::Error(Engine::Format("\"item_price\" has no price for the item \"{0}\".", item.Id()));
    }
    return Services::Money(moneyFactory->TypeOf(found->Currency), Services::Amount(found->Price));
}

bool ItemAdsProvider::TryGetAds(const IShopItem& item, int& ads) const {
    const auto& entries = configs->ItemAdsConfig;
    const auto found = std::ranges::find(entries, item.Id(), &ItemAdsConfig::ItemId);
    // Written in both cases, so callers may use it without testing the result. An entry of 0 ads
    // still returns true and so still marks an item sold for ads.
    ads = found == entries.end() ? 0 : found->Ads;
    return found != entries.end();
}

int ItemAdsProvider::GetAds(const IShopItem& item) const {
    int ads = 0;
    if (!TryGetAds(item, ads)) {
        throw Engine::Error(Engine::Format("\"item_ads\" has no ad count for the item \"{0}\".", item.Id()));
    }
    return ads;
}

bool MoneyItemBuyer::CanBuy(const IShopItem& item) {
    const std::optional<Services::Money> price = priceProvider->TryGetPrice(item);
    return price && wallet->CanSpend(*price);
}

Engine::Task<bool> MoneyItemBuyer::TryBuy(const IShopItem& item) {
    // Must come before the spending: GetPrice throws without a price, and the answer rests on this
    // check, not on what TrySpend returns.
    if (!CanBuy(item)) {
        co_return false;
    }
    wallet->TrySpend(priceProvider->GetPrice(item), "Shop");
    co_return true;
}

bool AdsItemBuyer::CanBuy(const IShopItem& item) {
    int ads = 0;
    return adsProvider->TryGetAds(item, ads) && advertiser->HasRewardedVideoAndNotCapped(Placement);
}

Engine::Task<bool> AdsItemBuyer::TryBuy(const IShopItem& item) {
    if (!CanBuy(item)) {
        co_return false;
    }
    // The item outlives the ad: the shop keeps its items for the whole run.
    const std::string& id = item.Id();
    const Sdk::AdWatchResult result = co_await advertiser->ShowRewardedAd(std::string(Placement));
    if (!Sdk::IsWatched(result)) {
        co_return false;
    }
    // Taken after the ad, since the reference holds only until adsWatched next grows.
    int& count = CountOf(id);
    ++count;
    // For an item of 3 ads the first two return false, which the shop signals as a failed
    // purchase, and the third returns true. A count already above a lowered number is enough with
    // the next ad.
    co_return count >= adsProvider->GetAds(item);
}

int AdsItemBuyer::GetAdsWatchCount(const IShopItem& item) const {
    const auto found = std::ranges::find(adsWatched, item.Id(), &std::pair<std::string, int>::first);
    return found == adsWatched.end() ? 0 : found->second;
}

int& AdsItemBuyer::CountOf(const std::string& id) {
    const auto found = std::ranges::find(adsWatched, id, &std::pair<std::string, int>::first);
    if (found != adsWatched.end()) {
        return found->second;
    }
    return adsWatched.emplace_back(id, 0).second;
}

std::shared_ptr<AdsItemSave> AdsItemBuyer::Serialize() {
    auto record = std::make_shared<AdsItemSave>();
    record->AdsWatched = adsWatched;
    return record;
}

void AdsItemBuyer::Deserialize(const AdsItemSave& save, Engine::UtcTime /*lastSaveTime*/) {
    adsWatched = save.AdsWatched;
}

}  // namespace Kestrova::Vortane::Game
