/*
 * Builds the shop window and keeps its tiles, buttons and price labels in step with the shop
 * model. PrepareShopCommand must register the items before a window is made, because a tile of an
 * unknown id throws. The window makes one grid and its tab, and the grid makes the tiles and
 * selects the first. Selecting an item fires ShopItemSelected, from which the buttons decide
 * whether to show. A purchase runs through Shop::TryBuy, whose signals refresh tiles, labels and
 * buttons, while the shared blocker holds back other taps.
 */
#include "game/shop/shop_views.h"

#include <algorithm>

#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/input/input_provider.h"
#include "framework/ui/ui_builder.h"
#include "game/common/crafting_signals.h"
#include "game/meta/currencies.h"
#include "game/shop/crystal_skins.h"
#include "sdk/ads/ad_watch_result.h"
#include "services/currencies/money.h"

namespace Kestrova::Vortane::Game {
namespace {

// Does nothing when the reference is unset or its object has gone, so callers need no check of
// their own for parts that a template leaves out.
void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (Engine::Object* alive = object.Get()) {
        alive->SetActive(shown);
    }
}

// White leaves the icon's own colours as they are; an unusable button gives each icon the colour
// set for it in the scene.
void TintIcons(const std::vector<AdditionalIcons>& icons, bool usable) {
    for (const AdditionalIcons& icon : icons) {
        if (Engine::Image* image = icon.additionalIcon.Get()) {
            image->SetColor(usable ? Engine::Color::White() : icon.additionalIconColor);
        }
    }
}

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (Engine::Text* alive = label.Get()) {
        alive->SetText(std::move(text));
    }
}

// Rounds to a whole number and prints it without a fraction: 99.6 becomes "100".
std::string WholeNumber(Services::Amount amount) {
    return std::to_string(static_cast<long long>(Engine::RoundToInt(static_cast<float>(static_cast<double>(amount)))));
}

/// The ad of an ad button, owned by the application so that its reward is paid after the button has gone.
Engine::FireAndForget RunAd(IAdvertiser& advertiser, std::string placement, std::shared_ptr<bool> pending,
                            std::function<void()> reward, Engine::Ref<AdButton> button) {
    *pending = true;
    // The button may be destroyed during this wait. What follows therefore works with the shared
    // flag, the reward held by value and a reference that is asked again, never with the button
    // directly. The advertiser must outlive the ad.
    const Sdk::AdWatchResult result = co_await advertiser.ShowRewardedAd(std::move(placement));
    *pending = false;
    // Paid before the button is looked up, because a closed shop must not cost the player the
    // reward.
    if (Sdk::IsWatched(result) && reward) {
        reward();
    }
    // From here on it is only about telling the button's listeners, so a button that has gone ends
    // the task.
    AdButton* alive = button.Get();
    if (alive == nullptr) {
        co_return;
    }
    if (Sdk::IsWatched(result)) {
        alive->OnAdWatched.Raise();
    } else if (result == Sdk::AdWatchResult::Closed) {
        // The player closing the ad early is told apart from the other results, which count as a
        // failure.
        alive->OnAdClosed.Raise();
    } else {
        alive->OnAdFailed.Raise();
    }
}

}  // namespace

// ---- Settings and factories ----

std::shared_ptr<const Engine::Texture> ShopIconSettings::GetSpriteFor(ShopGroup group) const {
    const auto found = std::ranges::find(tabIcons, group, &TabIcon::group);
    // The default stands in both for a group without an entry and for an entry without a picture.
    // Of two entries for one group the first is used.
    return found != tabIcons.end() && found->sprite ? found->sprite : defaultSprite;
}

std::shared_ptr<const Engine::Texture> ShopIconSettings::GetActiveSpriteFor(std::string_view id) const {
    const auto found = std::ranges::find(icons, id, &ShopIcon::itemId);
    return found != icons.end() && found->activeSprite ? found->activeSprite : defaultSprite;
}

std::shared_ptr<const Engine::Texture> ShopIconSettings::GetInactiveSpriteFor(std::string_view id) const {
    // Looks up the same entry as the active picture, but each picture falls back by itself: an
    // entry with just an active one shows the default while the item is not bought.
    const auto found = std::ranges::find(icons, id, &ShopIcon::itemId);
    return found != icons.end() && found->inactiveSprite ? found->inactiveSprite : defaultSprite;
}

void ShopPrefabSettings::Describe(Engine::TypeBuilder<ShopPrefabSettings>& type) {
    type.Field("group", &ShopPrefabSettings::group)
        .Field("tab", &ShopPrefabSettings::tab)
        .Field("dummyTab", &ShopPrefabSettings::dummyTab)
        .Field("item", &ShopPrefabSettings::item)
        .Field("dummyItem", &ShopPrefabSettings::dummyItem)
        .Field("moneyLabel", &ShopPrefabSettings::moneyLabel)
        .Field("adsLabel", &ShopPrefabSettings::adsLabel);
}

void ShopPrefabSettings::CheckRead(const Engine::DataNode& node) const {
    // Reports the problem at the field itself, so the message points to the missing template
    // rather than to the later moment when the window would need it.
    const auto require = [&node](std::string_view field, bool present) {
        if (!present) {
            node[field].Fail("The shop window builds its pieces from this template; it is missing.");
        }
    };
    require("group", static_cast<bool>(group));
    require("tab", static_cast<bool>(tab));
    require("dummyTab", static_cast<bool>(dummyTab));
    require("item", static_cast<bool>(item));
    require("dummyItem", static_cast<bool>(dummyItem));
    require("moneyLabel", static_cast<bool>(moneyLabel));
    require("adsLabel", static_cast<bool>(adsLabel));
}

// Makes the items in the order of the configured ids but does not put them on sale;
// PrepareShopCommand registers them. The group number comes from data, so a value outside the
// enum, such as 2, has to be refused here.
std::vector<std::shared_ptr<IShopItem>> ItemFactory::GetItemsFor(const ShopGroupConfig& group) {
    // Both groups sell crystal skins.
    if (group.Name != ShopGroup::Vip && group.Name != ShopGroup::Epic) {
        throw Engine::Error(
            Engine::Format("\"shop\": the group {0} has no kind of item.", static_cast<int>(group.Name)));
    }
    std::vector<std::shared_ptr<IShopItem>> made;
    for (const std::string& id : group.Items) {
        std::shared_ptr<CrystalItem> item = container->Instantiate<CrystalItem>();
        item->SetId(id);
        made.push_back(std::move(item));
    }
    return made;
}

// Fills the shop from the configuration and must run before the window makes its tiles. Running it
// twice would register each item a second time, since the shop keeps duplicates.
Engine::Task<> PrepareShopCommand::Execute() {
    for (const ShopGroupConfig& group : configs->ShopConfig.Groups) {
        for (std::shared_ptr<IShopItem>& item : itemFactory->GetItemsFor(group)) {
            int ads = 0;
            // An entry in "item_ads" decides for ads, even when the item has a price too; without
            // one the item goes to the money buyer and needs an entry in "item_price". The casts
            // give both branches one type, as the two buyers are different classes.
            IItemBuyer& buyer = adsProvider->TryGetAds(*item, ads) ? static_cast<IItemBuyer&>(*adsBuyer)
                                                                   : static_cast<IItemBuyer&>(*moneyBuyer);
            shop->RegisterItem(std::move(item), buyer);
        }
    }
    co_return;
}

PriceLabel& PriceLabelFactory::Create(IShopItem& item) {
    PriceLabel* label = nullptr;
    // Asks for the buyer's type instead of reading the configuration again, so the label agrees
    // with the way the item is really paid for. An item without a buyer gets the money label.
    if (shop->GetBuyerFor<AdsItemBuyer>(item.Id()) != nullptr) {
        label = &prefabs->adsLabel.Instantiate();
    } else {
        label = &prefabs->moneyLabel.Instantiate();
    }
    // Init fills in the text at once, so a money label for an item without a price throws here.
    // The label has no parent yet; SetPriceLabel puts it on its tile.
    label->Init(item);
    return *label;
}

// Puts the tiles of the given groups into one grid, while Create makes a grid for a single group.
GroupView& ShopGroupFactory::CreateSingleGroup(const ShopConfig& config, Engine::Object& parent) {
    GroupView& view = prefabs->group.Instantiate({.parent = &parent});
    view.Init(config);
    return view;
}

GroupView& ShopGroupFactory::Create(const ShopGroupConfig& config, Engine::Object& parent) {
    GroupView& view = prefabs->group.Instantiate({.parent = &parent});
    view.Init(config);
    return view;
}

// The tab is not ready for use yet: ShopWindow::CreateTab ties it to its grid and window with
// Init.
GroupTab& ShopTabFactory::Create(Engine::Object& parent) {
    return prefabs->tab.Instantiate({.parent = &parent});
}

// A dummy just fills a place in the row, so it is made without injection.
Engine::Object& ShopTabFactory::CreateDummy(Engine::Object& parent) {
    return prefabs->dummyTab.Instantiate({.parent = &parent, .inject = false});
}

// Needs the item registered in the shop; FindItem warns about an unknown id and the null then
// becomes an Error that names it.
ShopItemView& ShopItemFactory::Create(GroupView& group, const std::string& itemId, Engine::Object& parent) {
    IShopItem* item = shop->GetItem<IShopItem>(itemId);
    if (item == nullptr) {
        throw Engine::Error(Engine::Format("The shop has no item \"{0}\" to make a tile of.", itemId));
    }
    ShopItemView& view = prefabs->item.Instantiate({.parent = &parent});
    // Named after its item, so that a tile can be told from the others in the scene.
    view.GetObject().SetName(itemId);
    // Init comes before the label, since it gives the tile its item. If the item is already the
    // selected one, Init also shows its preview.
    view.Init(group, *item);
    view.SetPriceLabel(labels->Create(*item));
    return view;
}

Engine::Object& ShopItemFactory::CreateDummy(Engine::Object& parent) {
    return prefabs->dummyItem.Instantiate({.parent = &parent, .inject = false});
}

// ---- The window, its tabs and its grid ----

void ShopWindow::Describe(Engine::TypeBuilder<ShopWindow>& type) {
    type.Base<Framework::Window>()
        .MarkType(Framework::WindowMetaAttribute("Shop"))
        .Inject(&ShopWindow::configs)
        .Inject(&ShopWindow::inputProvider)
        .Inject(&ShopWindow::saveScheduler)
        .Inject(&ShopWindow::groupFactory)
        .Inject(&ShopWindow::tabFactory)
        .Inject(&ShopWindow::previewAnchor)
        .Inject(&ShopWindow::signalBus)
        .Field("minimumTabs", &ShopWindow::minimumTabs)
        .Field("tabParent", &ShopWindow::tabParent)
        .Field("groupParent", &ShopWindow::groupParent);
}

// Builds the contents in a fixed order: the grid first, then its tab, because a tab takes its
// group and picture from a finished grid.
void ShopWindow::Start() {
    lastTab = std::make_unique<Framework::PlayerPrefsStoredValue<ShopGroup>>(
        Engine::Application::Current().GetSettings(), std::string(TabKey), ShopGroup::Vip);
    Engine::Object* gridParent = groupParent.Get();
    if (gridParent == nullptr) {
        throw Engine::Error(Engine::Format("The shop window \"{0}\" needs its groupParent.", GetWindowName()));
    }
    // One grid holds the items of all configured groups, so one tab is made, whatever the number
    // of groups.
    GroupView& grid = groupFactory->CreateSingleGroup(configs->ShopConfig, *gridParent);
    PrepareTabs({Engine::Ref<GroupView>(grid)});
    // Home is left once a weapon is crafted, and the preview with it: the shop goes too.
    signalBus->Subscribe<CraftingEnded>(this, [this] { Close(); });
}

void ShopWindow::PrepareTabs(const std::vector<Engine::Ref<GroupView>>& views) {
    for (const Engine::Ref<GroupView>& view : views) {
        if (GroupView* alive = view.Get()) {
            CreateTab(*alive);
        }
    }
    // Starts with each tab off, so that exactly one is on after the choice below. SwitchTab relies
    // on this, as it turns off the first selected tab it meets and stops.
    for (const Engine::Ref<GroupTab>& tab : tabs) {
        tab->Toggle(false);
    }
    const ShopGroup stored = lastTab ? lastTab->GetValue() : ShopGroup::Vip;
    const auto matching = std::ranges::find_if(
        tabs, [stored](const Engine::Ref<GroupTab>& tab) { return tab->GetShopGroup() == stored; });
    // With no tab of the stored group the first one opens.
    if (matching != tabs.end()) {
        (*matching)->Toggle(true);
    } else if (!tabs.empty()) {
        tabs.front()->Toggle(true);
    }
    Engine::Object* row = tabParent.Get();
    // Fills the row up to the minimum: with 1 grid and a minimum of 3, two dummies follow. Nothing
    // is added when there are already enough tabs.
    for (int i = static_cast<int>(views.size()); row != nullptr && i < minimumTabs; ++i) {
        tabFactory->CreateDummy(*row);
    }
}

void ShopWindow::CreateTab(GroupView& groupView) {
    Engine::Object* row = tabParent.Get();
    if (row == nullptr) {
        throw Engine::Error(Engine::Format("The shop window \"{0}\" needs its tabParent.", GetWindowName()));
    }
    GroupTab& tab = tabFactory->Create(*row);
    // Init comes before the tab joins the list, because PrepareTabs asks the listed tabs for their
    // group.
    tab.Init(groupView, *this);
    tabs.emplace_back(tab);
}

// Turns off the tab that is open now; the caller turns on the new one afterwards. The group is not
// needed, as the open tab is found by its own state.
void ShopWindow::SwitchTab(ShopGroup /*shopGroup*/) {
    for (const Engine::Ref<GroupTab>& tab : tabs) {
        if (GroupTab* alive = tab.Get(); alive != nullptr && alive->IsSelected()) {
            alive->Toggle(false);
            return;
        }
    }
}

// Undoes what opening did: the preview leaves the world and the input that OpenShopButton disabled
// works again. The save asked for here covers a skin chosen without a purchase.
void ShopWindow::BeforeClosing() {
    Window::BeforeClosing();
    previewAnchor->Clear();
    inputProvider->Enable();
    saveScheduler->ScheduleSave();
}

void GroupTab::Describe(Engine::TypeBuilder<GroupTab>& type) {
    type.Inject(&GroupTab::blocker)
        .Inject(&GroupTab::icons)
        .Field("active", &GroupTab::active)
        .Field("inactive", &GroupTab::inactive)
        .Field("activeImage", &GroupTab::activeImage)
        .Field("inactiveImage", &GroupTab::inactiveImage)
        .Method("Select", &GroupTab::Select);
}

void GroupTab::Init(GroupView& view, ShopWindow& shopWindow) {
    groupView = Engine::Ref<GroupView>(view);
    window = Engine::Ref<ShopWindow>(shopWindow);
    // Needs the grid set above, since without one GetShopGroup answers Vip and the picture would
    // be that group's.
    PrepareView();
}

void GroupTab::PrepareView() {
    const std::shared_ptr<const Engine::Texture> sprite = icons->GetSpriteFor(GetShopGroup());
    for (const Engine::Ref<Engine::Image>& image : {activeImage, inactiveImage}) {
        if (Engine::Image* alive = image.Get()) {
            alive->SetSprite(sprite);
        }
    }
}

// Shows one of the two looks of the tab and switches its grid with it. The grid's active state is
// the record of the selection, which IsSelected reads, so the tab keeps no flag that could
// disagree.
void GroupTab::Toggle(bool value) {
    Show(active, value);
    Show(inactive, !value);
    if (GroupView* view = groupView.Get()) {
        view->GetObject().SetActive(value);
    }
}

// Ignores a tap on the open tab, which would otherwise be turned off and on again, and any tap
// while a purchase holds the blocker.
void GroupTab::Select() {
    if (IsSelected() || blocker->IsBlocked) {
        return;
    }
    if (ShopWindow* owner = window.Get()) {
        // The old tab must go off before this one goes on; in the other order SwitchTab could find
        // this tab selected and close it.
        owner->SwitchTab(GetShopGroup());
    }
    Toggle(true);
}

ShopGroup GroupTab::GetShopGroup() const {
    const GroupView* view = groupView.Get();
    return view != nullptr ? view->GetShopGroup() : ShopGroup::Vip;
}

// Asks for the grid's own flag, so a hidden parent does not make the open tab look unselected.
bool GroupTab::IsSelected() const {
    const GroupView* view = groupView.Get();
    return view != nullptr && view->GetObject().IsActiveSelf();
}

void GroupView::Describe(Engine::TypeBuilder<GroupView>& type) {
    type.Inject(&GroupView::itemFactory)
        .Field("parent", &GroupView::parent)
        .Field("itemsInGroup", &GroupView::itemsInGroup)
        .Field("delay", &GroupView::delay)
        .Field("showTime", &GroupView::showTime);
}

// Fills one grid from several groups, in their order. The tab sees the grid under the name of the
// first group; with no groups the default name stays.
void GroupView::Init(const ShopConfig& config) {
    if (!config.Groups.empty()) {
        shopGroup = config.Groups.front().Name;
    }
    for (const ShopGroupConfig& group : config.Groups) {
        CreateItems(group);
    }
    CreateDummyItems();
    if (!itemViews.empty()) {
        // Goes through the same way as a tap, so the buttons hear of the first item and its
        // preview appears. While the blocker is set it does nothing.
        itemViews.front()->Select();
    }
}

// Unlike the form for the whole configuration, this one selects no tile, so that several grids
// would not compete for the one preview.
void GroupView::Init(const ShopGroupConfig& group) {
    shopGroup = group.Name;
    CreateItems(group);
    CreateDummyItems();
}

void GroupView::CreateItems(const ShopGroupConfig& group) {
    // Without a parent set in the template, the tiles go directly under the grid's own object.
    Engine::Object& holder = parent.Get() != nullptr ? *parent.Get() : GetObject();
    for (const std::string& id : group.Items) {
        ShopItemView& view = itemFactory->Create(*this, id, holder);
        itemViews.emplace_back(view);
        // Tiles and dummies share this list in display order, because Enabled derives each one's
        // delay from its place in it.
        placeholders.emplace_back(view.GetTransform());
    }
}

void GroupView::CreateDummyItems() {
    Engine::Object& holder = parent.Get() != nullptr ? *parent.Get() : GetObject();
    // Counts from the tiles already made: 7 tiles in a grid of 9 places get two dummies, and 9 or
    // more get none.
    for (int i = static_cast<int>(itemViews.size()); i < itemsInGroup; ++i) {
        placeholders.emplace_back(itemFactory->CreateDummy(holder).GetTransform());
    }
}

void GroupView::UnselectItems() {
    for (const Engine::Ref<ShopItemView>& view : itemViews) {
        if (ShopItemView* alive = view.Get()) {
            alive->Toggle(false);
        }
    }
}

// Plays the entrance of the grid: the places grow from nothing one after another. With a delay of
// 0.1 the first starts at once and the fourth after 0.3.
void GroupView::Enabled() {
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        Engine::Transform* tile = placeholders[i].Get();
        if (tile == nullptr) {
            continue;
        }
        // Stops an entrance still running from the last time, as two tweens on one tile would both
        // write its scale. Setting the tile as the target below lets this call find the tween.
        Engine::Tween::KillTweensOf(*tile);
        tile->SetLocalScale(Engine::Vector3(0.0F, 0.0F, 0.0F));
        Engine::Tween::Scale(*tile, 1.0F, showTime)
            .SetDelay(delay * static_cast<float>(i))
            .SetEase(Engine::Ease::OutBack)
            .SetTarget(*tile);
    }
}

void ShopItemView::Describe(Engine::TypeBuilder<ShopItemView>& type) {
    type.Inject(&ShopItemView::previewAnchor)
        .Inject(&ShopItemView::signalBus)
        .Inject(&ShopItemView::blocker)
        .Inject(&ShopItemView::icons)
        .Field("boughtIcon", &ShopItemView::boughtIcon)
        .Field("notBoughtIcon", &ShopItemView::notBoughtIcon)
        .Field("outline", &ShopItemView::outline)
        .Field("priceLabelParent", &ShopItemView::priceLabelParent)
        .Method("Select", &ShopItemView::Select);
}

// The item is kept as a plain pointer: the shop owns it and must keep it for as long as the tile
// lives.
void ShopItemView::Init(GroupView& group, IShopItem& shopItem) {
    groupView = Engine::Ref<GroupView>(group);
    item = &shopItem;
    InitView();
}

// Needs the item to be set, as ItemId reads it without a check. Both pictures are filled now, so a
// later purchase just has to switch between them.
void ShopItemView::InitView() {
    if (Engine::Image* image = boughtIcon.Get()) {
        image->SetSprite(icons->GetActiveSpriteFor(ItemId()));
    }
    if (Engine::Image* image = notBoughtIcon.Get()) {
        image->SetSprite(icons->GetInactiveSpriteFor(ItemId()));
    }
    Toggle(IsSelected());
    ToggleBought(item->IsBought());
    // Covers a tile made for an item that the shop has already selected; the other tiles leave the
    // preview alone.
    if (IsSelected()) {
        ShowPreview();
    }
}

void ShopItemView::Start() {
    signalBus->Subscribe<ShopItemBought>(this, &ShopItemView::OnBought);
}

void ShopItemView::Destroyed() {
    signalBus->Unsubscribe<ShopItemBought>(this, &ShopItemView::OnBought);
}

void ShopItemView::Toggle(bool isActive) {
    Show(outline, isActive);
}

// Shows exactly one of the two pictures, each by its whole object.
void ShopItemView::ToggleBought(bool isBought) {
    if (Engine::Image* image = boughtIcon.Get()) {
        image->GetObject().SetActive(isBought);
    }
    if (Engine::Image* image = notBoughtIcon.Get()) {
        image->GetObject().SetActive(!isBought);
    }
}

// Selecting has an effect beyond the picture: the item fires ShopItemSelected, which updates the
// buttons, and an owned skin goes into use. The anchor holds one model at a time.
void ShopItemView::ShowPreview() {
    item->Select();
    previewAnchor->Set(item->GetPreviewModel());
}

void ShopItemView::SetPriceLabel(PriceLabel& label) {
    if (Engine::Object* holder = priceLabelParent.Get()) {
        label.GetObject().SetParent(holder, false);
    }
}

// The entry for taps, refused while a purchase runs. The work is in Activate, which does not ask
// the blocker.
void ShopItemView::Select() {
    if (blocker->IsBlocked) {
        return;
    }
    Activate();
}

void ShopItemView::Activate() {
    if (GroupView* group = groupView.Get()) {
        // Clears the outlines of the whole grid first, this tile's too, so its own is turned on
        // after that.
        group->UnselectItems();
    }
    item->Select();
    Toggle(true);
    ShowPreview();
}

// Each tile hears of each purchase and reacts to its own id.
void ShopItemView::OnBought(const ShopItemBought& bought) {
    if (item != nullptr && bought.Id == item->Id()) {
        ToggleBought(true);
        // Calls Activate and not Select, because BuyButton::Buy still holds the blocker when this
        // signal arrives and Select would return at once. The new selection hides the buy button
        // and brings up the use button.
        Activate();
    }
}

const std::string& ShopItemView::ItemId() const {
    return item->Id();
}

bool ShopItemView::IsSelected() const {
    return item != nullptr && item->IsSelected();
}

void OpenShopButton::Describe(Engine::TypeBuilder<OpenShopButton>& type) {
    type.Inject(&OpenShopButton::uiBuilder)
        .Inject(&OpenShopButton::inputProvider)
        .Inject(&OpenShopButton::signalBus)
        .Method("TryOpen", &OpenShopButton::TryOpen);
}

// Opens one shop at a time: a second tap finds the window among the current ones and leaves the
// input and the signal alone. The input disabled here is enabled again in
// ShopWindow::BeforeClosing.
void OpenShopButton::TryOpen() {
    for (const Engine::Ref<Framework::Window>& window : uiBuilder->GetCurrentWindows()) {
        if (dynamic_cast<ShopWindow*>(window.Get()) != nullptr) {
            return;
        }
    }
    uiBuilder->CreateWindow<ShopWindow>(Framework::UiRootType::Local);
    inputProvider->Disable();
    signalBus->Fire<ShopOpened>();
}

void CloseButton::Describe(Engine::TypeBuilder<CloseButton>& type) {
    type.Inject(&CloseButton::blocker)
        .Inject(&CloseButton::signalBus)
        .Field("shopWindow", &CloseButton::shopWindow)
        .Field("button", &CloseButton::button);
}

void CloseButton::Start() {
    if (Engine::Button* clicked = button.Get()) {
        // The listener holds a reference instead of this, so a click that arrives after the
        // component has gone does nothing.
        Engine::Ref<CloseButton> self(*this);
        clicked->onClick.AddListener([self] {
            if (CloseButton* alive = self.Get()) {
                alive->OnClick();
            }
        });
    }
}

// Refused while a purchase runs, so this button cannot close the shop in the middle of an ad. Once
// let through, ShopClosed is fired even if the window has already gone.
void CloseButton::OnClick() {
    if (blocker->IsBlocked) {
        return;
    }
    if (ShopWindow* window = shopWindow.Get()) {
        window->Close();
    }
    signalBus->Fire<ShopClosed>();
}

// ---- Purchase buttons and price labels ----

void BuyButton::Describe(Engine::TypeBuilder<BuyButton>& type) {
    type.Inject(&BuyButton::shop)
        .Inject(&BuyButton::blocker)
        .Inject(&BuyButton::signalBus)
        .Field("button", &BuyButton::button)
        .Field("additionalIcons", &BuyButton::additionalIcons);
}

void BuyButton::Created() {
    if (Engine::Button* clicked = button.Get()) {
        Engine::Ref<BuyButton> self(*this);
        clicked->onClick.AddListener([self] {
            if (BuyButton* alive = self.Get()) {
                alive->Buy();
            }
        });
    }
    // Hidden until an item is selected. The subscriptions are made here as well, because the
    // selection signal is what turns the object on again.
    GetObject().SetActive(false);
    signalBus->Subscribe<ShopItemSelected>(this, &BuyButton::OnSelected);
    signalBus->Subscribe<ShopItemBought>(this, [this](const ShopItemBought& bought) { OnAttempted(bought.Id); });
    signalBus->Subscribe<ShopItemFailedToBuy>(this,
                                              [this](const ShopItemFailedToBuy& failed) { OnAttempted(failed.Id); });
}

void BuyButton::Destroyed() {
    // Removes by owner, which also covers the lambdas above and those a derived button subscribes
    // under the same owner.
    signalBus->UnsubscribeAll(this);
}

bool BuyButton::CanBuy(const IShopItem* shopItem) {
    return shopItem != nullptr && !shopItem->IsBought();
}

// Hides the button of a bought item and otherwise sets whether it can be pressed. Two conditions
// must hold: the caller's word that the means of payment is available, and the shop's own check.
// With no item chosen the shop answers false, so the button is disabled.
void BuyButton::UpdateState(bool isAvailable) {
    if (item != nullptr && item->IsBought()) {
        GetObject().SetActive(false);
    }
    const bool usable = isAvailable && shop->CanBuy(item);
    if (Engine::Button* clicked = button.Get()) {
        clicked->SetInteractable(usable);
    }
    TintIcons(additionalIcons, usable);
}

// An unknown id gives null, which CanBuy refuses, so the button hides. The money and ads buttons
// both hear this signal, and their narrower tests let the one that fits the item's buyer appear.
void BuyButton::OnSelected(const ShopItemSelected& selected) {
    item = shop->GetItem<IShopItem>(selected.Id);
    if (CanBuy(item)) {
        GetObject().SetActive(true);
        UpdateState(true);
    } else {
        GetObject().SetActive(false);
    }
}

// Matters mostly after a refusal or an ad that was not yet the last: the item is still for sale
// and its state and count must be shown anew. After a purchase CanBuy is false and nothing happens
// here.
void BuyButton::OnAttempted(const std::string& id) {
    if (item != nullptr && item->Id() == id && CanBuy(item)) {
        UpdateState(true);
    }
}

Engine::FireAndForget BuyButton::Buy() {
    if (blocker->IsBlocked || item == nullptr) {
        co_return;
    }
    // Frees the blocker on each way out, also when the purchase throws; otherwise tiles, tabs and
    // the close button would stay dead.
    struct Release {
        UiBlocker& held;
        ~Release() { held.IsBlocked = false; }
    };
    blocker->IsBlocked = true;
    const Release release{*blocker};
    // Tiles, labels and buttons get the result through the shop's signals, which fire inside this
    // call, so the returned value is not needed.
    co_await shop->TryBuy(item->Id());
    UpdateState(true);
}

void MoneyBuyButton::Describe(Engine::TypeBuilder<MoneyBuyButton>& type) {
    type.Base<BuyButton>().Inject(&MoneyBuyButton::priceProvider).Field("label", &MoneyBuyButton::label);
}

void MoneyBuyButton::Start() {
    // A transaction can put the shown item within or out of reach, so the state has to follow the
    // wallet and not just the selection.
    signalBus->Subscribe<Services::TransactionCompleted>(this, [this] {
        if (CanBuy(item)) {
            AvailabilityChanged(true);
        }
    });
}

void MoneyBuyButton::Destroyed() {
    BuyButton::Destroyed();
}

bool MoneyBuyButton::CanBuy(const IShopItem* shopItem) {
    // The base test comes first, as it refuses null and so allows the item to be asked for its id.
    return BuyButton::CanBuy(shopItem) && shop->GetBuyerFor<MoneyItemBuyer>(shopItem->Id()) != nullptr;
}

void MoneyBuyButton::UpdateState(bool isAvailable) {
    BuyButton::UpdateState(isAvailable);
    if (item != nullptr) {
        // GetPrice throws for an item without a price, so an item reaching this point needs its
        // entry in "item_price".
        SetLabel(label, WholeNumber(priceProvider->GetPrice(*item).GetAmount()));
    }
}

void AdsBuyButton::Describe(Engine::TypeBuilder<AdsBuyButton>& type) {
    type.Base<BuyButton>()
        .Inject(&AdsBuyButton::watchedProvider)
        .Inject(&AdsBuyButton::adsProvider)
        .Inject(&AdsBuyButton::advertiser)
        .Field("adsLabel", &AdsBuyButton::adsLabel);
}

void AdsBuyButton::Start() {
    advertiser->RewardedAdAvailabilityChanged.Add(this, &AdsBuyButton::OnAvailability);
    listening = true;
    // The event reports changes, so the state at the start has to be asked for. No item may be
    // selected yet, which UpdateState accepts.
    UpdateState(advertiser->HasRewardedVideos());
}

void AdsBuyButton::Destroyed() {
    BuyButton::Destroyed();
    // Destruction can come before Start has run, and then there is no handler to remove.
    if (listening) {
        advertiser->RewardedAdAvailabilityChanged.Remove(this, &AdsBuyButton::OnAvailability);
        listening = false;
    }
}

void AdsBuyButton::OnAvailability(bool isAvailable) {
    // Passes over items of the other buyer, whose button must not be changed by news about ads.
    if (CanBuy(item)) {
        UpdateState(isAvailable);
    }
}

bool AdsBuyButton::CanBuy(const IShopItem* shopItem) {
    // The counterpart of the money button's test: an item has one buyer, so at most one of the two
    // buttons accepts it.
    return BuyButton::CanBuy(shopItem) && shop->GetBuyerFor<AdsItemBuyer>(shopItem->Id()) != nullptr;
}

void AdsBuyButton::UpdateState(bool isAvailable) {
    BuyButton::UpdateState(isAvailable);
    if (item != nullptr) {
        int needed = 0;
        adsProvider->TryGetAds(*item, needed);
        // Shows progress, not what is left: with 2 of 3 ads watched the label reads "2/3". Without
        // an entry the second number is 0.
        SetLabel(adsLabel, Engine::Format("{0}/{1}", watchedProvider->GetAdsWatchCount(*item), needed));
    }
}

void AdButton::Describe(Engine::TypeBuilder<AdButton>& type) {
    type.Inject(&AdButton::advertiser)
        .Field("placement", &AdButton::placement)
        .Field("button", &AdButton::button)
        .Field("noConnection", &AdButton::noConnection)
        .Field("additionalIcons", &AdButton::additionalIcons);
}

void AdButton::Start() {
    advertiser->RewardedAdAvailabilityChanged.Add(this, &AdButton::OnAvailability);
    listening = true;
    // Sets the first state by hand, since the event speaks up only on a change.
    OnAvailability(advertiser->HasRewardedVideos());
    if (Engine::Button* clicked = button.Get()) {
        Engine::Ref<AdButton> self(*this);
        clicked->onClick.AddListener([self] {
            if (AdButton* alive = self.Get()) {
                alive->OnClick();
            }
        });
    }
    Show(noConnection, false);
}

void AdButton::Destroyed() {
    if (listening) {
        advertiser->RewardedAdAvailabilityChanged.Remove(this, &AdButton::OnAvailability);
        listening = false;
    }
}

void AdButton::OnAvailability(bool isAvailable) {
    // The event speaks of ads in general, while this button also depends on the limit of its own
    // placement, so both are asked.
    const bool ready = isAvailable && advertiser->HasRewardedVideoAndNotCapped(placement);
    if (Engine::Button* clicked = button.Get()) {
        clicked->SetInteractable(ready);
    }
    Show(noConnection, !ready);
    TintIcons(additionalIcons, ready);
}

void AdButton::OnClick() {
    // The flag is shared with RunAd, which sets it for the length of the ad, so a second tap
    // cannot start another one.
    if (*pending) {
        return;
    }
    OnAdStarted.Raise();
    // Hands over copies and references that last beyond this button, because the ad may end after
    // the button is destroyed.
    RunAd(*advertiser, placement, pending, reward, Engine::Ref<AdButton>(*this));
}

void CoinButton::Describe(Engine::TypeBuilder<CoinButton>& type) {
    type.Inject(&CoinButton::wallet)
        .Inject(&CoinButton::configs)
        .Inject(&CoinButton::signalBus)
        .Inject(&CoinButton::shop)
        .Inject(&CoinButton::saveScheduler)
        .Field("label", &CoinButton::label)
        .Field("adButton", &CoinButton::adButton);
}

Services::Amount CoinButton::Amount() const {
    return {configs->ShopConfig.CoinsPerAd};
}

void CoinButton::Created() {
    if (Engine::Text* text = label.Get()) {
        std::string shown = text->GetText();
        const std::string coins = WholeNumber(Amount());
        // Replaces each "{0}" in the text from the scene and goes on behind the inserted digits.
        // With 50 coins "+{0}" becomes "+50" and the search resumes at index 3, so inserted text
        // is never searched again.
        for (std::size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + coins.size())) {
            shown.replace(at, 3, coins);
        }
        text->SetText(shown);
    }
    if (AdButton* ad = adButton.Get()) {
        // Services only: the coins reach the wallet even when the shop has closed while the ad ran.
        Services::IWallet* payee = &*wallet;
        Services::ISaveScheduler* saves = &*saveScheduler;
        // Fixed when the button is made, from the same setting as the label, so the player is paid
        // the amount that was shown.
        const Services::Amount amount = Amount();
        ad->SetReward([payee, saves, amount] {
            payee->Add(Services::MoneyExt::Of<Coin>(amount), "Shop Reward");
            // Asked for right after the payment, as the window that saves on closing may already
            // be gone.
            saves->ScheduleSave();
        });
    }
    signalBus->Subscribe<ShopItemSelected>(this, &CoinButton::OnSelected);
}

void CoinButton::Destroyed() {
    signalBus->Unsubscribe<ShopItemSelected>(this, &CoinButton::OnSelected);
}

// Offers coins just where they help: beside an item that is not yet bought and is paid for with
// money. For ad items, owned items and unknown ids the button hides.
void CoinButton::OnSelected(const ShopItemSelected& selected) {
    IShopItem* item = shop->GetItem<IShopItem>(selected.Id);
    GetObject().SetActive(item != nullptr && !item->IsBought() &&
                          shop->GetBuyerFor<MoneyItemBuyer>(selected.Id) != nullptr);
}

void UseCrystalButton::Describe(Engine::TypeBuilder<UseCrystalButton>& type) {
    type.Inject(&UseCrystalButton::signalBus)
        .Inject(&UseCrystalButton::shop)
        .Inject(&UseCrystalButton::blocker)
        .Field("button", &UseCrystalButton::button)
        .Method("UseCrystal", &UseCrystalButton::UseCrystal);
}

void UseCrystalButton::Created() {
    if (Engine::Button* clicked = button.Get()) {
        Engine::Ref<UseCrystalButton> self(*this);
        clicked->onClick.AddListener([self] {
            if (UseCrystalButton* alive = self.Get()) {
                alive->UseCrystal();
            }
        });
    }
    // Subscribed in Created and kept while hidden, because OnSelected has to be able to show the
    // button again.
    signalBus->Subscribe<ShopItemSelected>(this, &UseCrystalButton::OnSelected);
}

void UseCrystalButton::Destroyed() {
    signalBus->Unsubscribe<ShopItemSelected>(this, &UseCrystalButton::OnSelected);
}

void UseCrystalButton::UseCrystal() {
    if (blocker->IsBlocked) {
        return;
    }
    // Carries no id: selecting an owned skin has already put it into use, and the button shows for
    // bought items, so the skin in use is the one meant.
    signalBus->Fire<ShopCrystalUsed>();
}

// The opposite case to the buy buttons: a bought item shows this button, and an item for sale
// hides it.
void UseCrystalButton::OnSelected(const ShopItemSelected& selected) {
    const IShopItem* item = shop->GetItem<IShopItem>(selected.Id);
    GetObject().SetActive(item != nullptr && item->IsBought());
}

void PriceLabel::Describe(Engine::TypeBuilder<PriceLabel>& type) {
    type.Inject(&PriceLabel::signalBus)
        .Field("holder", &PriceLabel::holder)
        .Field("boughtImage", &PriceLabel::boughtImage)
        .Field("label", &PriceLabel::label);
}

void PriceLabel::Init(IShopItem& shopItem) {
    item = &shopItem;
    UpdateView();
}

// Swaps the price for the bought mark. Before Init there is no item, which counts as not bought.
void PriceLabel::UpdateView() {
    const bool bought = item != nullptr && item->IsBought();
    Show(boughtImage, bought);
    Show(holder, !bought);
}

void PriceLabel::Created() {
    signalBus->Subscribe<ShopItemBought>(this, [this](const ShopItemBought& bought) { OnAttempted(bought.Id); });
    // A failed purchase matters too, because each ad that does not yet buy the item arrives as one
    // and moves the count on the label.
    signalBus->Subscribe<ShopItemFailedToBuy>(this,
                                              [this](const ShopItemFailedToBuy& failed) { OnAttempted(failed.Id); });
}

void PriceLabel::Destroyed() {
    signalBus->UnsubscribeAll(this);
}

void PriceLabel::OnAttempted(const std::string& id) {
    // Every label hears of every attempt, so the id picks out the one that has to change.
    if (item != nullptr && item->Id() == id) {
        UpdateView();
    }
}

void MoneyPriceLabel::Describe(Engine::TypeBuilder<MoneyPriceLabel>& type) {
    type.Base<PriceLabel>().Inject(&MoneyPriceLabel::priceProvider);
}

void MoneyPriceLabel::UpdateView() {
    PriceLabel::UpdateView();
    if (item != nullptr) {
        // Written for a bought item as well, though its holder is hidden, so the price entry must
        // stay in the configuration after the purchase.
        SetLabel(label, WholeNumber(priceProvider->GetPrice(*item).GetAmount()));
    }
}

void AdsPriceLabel::Describe(Engine::TypeBuilder<AdsPriceLabel>& type) {
    type.Base<PriceLabel>().Inject(&AdsPriceLabel::watchedProvider).Inject(&AdsPriceLabel::adsProvider);
}

void AdsPriceLabel::UpdateView() {
    PriceLabel::UpdateView();
    if (item != nullptr) {
        int needed = 0;
        // Leaves 0 when the item has no entry, so the text can be built without testing the
        // result.
        adsProvider->TryGetAds(*item, needed);
        SetLabel(label, Engine::Format("{0}/{1}", watchedProvider->GetAdsWatchCount(*item), needed));
    }
}

// Lists the shop's components and settings assets, those of the skins included. The shared bases
// BuyButton and PriceLabel are added beside the types that name them as their base.
void AddShopTypes(Engine::TypeRegistry& registry) {
    registry.Add<CrystalModel>()
        .Add<PreviewModel>()
        .Add<CrystalModelSettings>()
        .Add<VipCrystalAnchor>()
        .Add<PreviewAnchor>()
        .Add<ShopIconSettings>()
        .Add<ShopPrefabSettings>()
        .Add<ShopWindow>()
        .Add<GroupTab>()
        .Add<GroupView>()
        .Add<ShopItemView>()
        .Add<OpenShopButton>()
        .Add<CloseButton>()
        .Add<BuyButton>()
        .Add<MoneyBuyButton>()
        .Add<AdsBuyButton>()
        .Add<AdButton>()
        .Add<CoinButton>()
        .Add<UseCrystalButton>()
        .Add<PriceLabel>()
        .Add<MoneyPriceLabel>()
        .Add<AdsPriceLabel>();
}

}  // namespace Kestrova::Vortane::Game
