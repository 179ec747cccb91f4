#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "framework/commands/injectable_view.h"
#include "game/shop/shop_model.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CraftingCrystalView;
class CraftingDeskController;

/// Marks a skin's desk template, which also carries the crafting crystal view.
class CrystalModel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CrystalModel>& /*type*/) {}
};

/// Marks the model that the shop shows for a skin; its object's name is the skin's display name.
class PreviewModel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PreviewModel>& /*type*/) {}
};

/// One skin: its id, its desk template and its shop model.
struct CrystalModelItem {
    static void Describe(Engine::TypeBuilder<CrystalModelItem>& type) {
        type.Field("itemId", &CrystalModelItem::itemId)
            .Field("prefab", &CrystalModelItem::prefab)
            .Field("previewModel", &CrystalModelItem::previewModel);
    }

    std::string itemId;
    Engine::Template<CrystalModel> prefab;
    Engine::Template<PreviewModel> previewModel;
};

/// The skins by id. "Settings/Shop/CrystalModelSettings".
class CrystalModelSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CrystalModelSettings>& type) {
        type.Field("items", &CrystalModelSettings::items);
    }

    /// Refuses an entry without an id or a template, and an id given twice, naming the entry.
    void CheckRead(const Engine::DataNode& node) const override;

    bool HasItem(std::string_view id) const;
    /// The first entry of the id; throws Error when there is none.
    const CrystalModelItem& GetItem(std::string_view id) const;
    const Engine::Template<CrystalModel>& GetPrefab(std::string_view id) const { return GetItem(id).prefab; }
    const Engine::Template<PreviewModel>& GetPreviewModel(std::string_view id) const {
        return GetItem(id).previewModel;
    }

    std::vector<CrystalModelItem> items;
};

/// The section "CrystalShop": the skin on the desk and the owned skins.
struct CrystalModelSaveData final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "CrystalShop";
    static void Describe(Engine::TypeBuilder<CrystalModelSaveData>& type) {
        type.Field("CurrentItemId", &CrystalModelSaveData::CurrentItemId)
            .Field("UnlockedItems", &CrystalModelSaveData::UnlockedItems);
    }

    std::string CurrentItemId;
    std::vector<std::string> UnlockedItems;
};

/// Which skins the player owns, which one is in use and which one the shop shows. An unlocked skin becomes both
/// selected and current. Saves are asked for by the shop's chains and window, never here.
class CrystalModelProvider final : public Services::SaveableComponent<CrystalModelSaveData> {
public:
    static constexpr std::string_view DefaultId = "default";

    static void Describe(Engine::TypeBuilder<CrystalModelProvider>& type) {
        type.Base<SaveableComponent<CrystalModelSaveData>>()
            .Inject(&CrystalModelProvider::settings)
            .Inject(&CrystalModelProvider::signalBus);
    }

    void Initialize() override;

    const std::string& CurrentId() const { return currentId; }
    /// Empty until the shop selects a skin.
    const std::string& SelectedId() const { return selectedId; }
    const std::vector<std::string>& UnlockedItems() const { return unlockedItems; }
    bool IsItemUnlocked(std::string_view id) const;

    const Engine::Template<CrystalModel>& CurrentPrefab() const { return GetPrefab(currentId); }
    const Engine::Template<CrystalModel>& GetPrefab(std::string_view id) const { return settings->GetPrefab(id); }
    const Engine::Template<CrystalModel>* TryGetPrefab(std::string_view id) const;
    const Engine::Template<PreviewModel>& GetPreviewModel(std::string_view id) const {
        return settings->GetPreviewModel(id);
    }
    /// Shows the skin in the shop; an owned one also goes into use.
    void Select(const std::string& id);

    std::shared_ptr<CrystalModelSaveData> Serialize() override;
    void Deserialize(const CrystalModelSaveData& save, Engine::UtcTime lastSaveTime) override;

protected:
    std::shared_ptr<CrystalModelSaveData> PrepareInitialSave() override;

private:
    void OnUnlocked(const CrystalUnlocked& unlocked);

    Engine::Injected<const CrystalModelSettings> settings;
    Engine::Injected<Engine::SignalBus> signalBus;
    std::string currentId;
    std::string selectedId;
    std::vector<std::string> unlockedItems;
};

/// A crystal skin on sale.
class CrystalItem final : public IShopItem {
public:
    static void Describe(Engine::TypeBuilder<CrystalItem>& type) {
        type.Inject(&CrystalItem::provider).Inject(&CrystalItem::signalBus);
    }

    void SetId(std::string value) { id = std::move(value); }

    const std::string& Id() const override { return id; }
    /// The name of its shop model's object.
    std::string Name() const override;
    bool IsBought() const override { return provider->IsItemUnlocked(id); }
    bool IsSelected() const override { return provider->SelectedId() == id; }
    Engine::Template<PreviewModel> GetPreviewModel() const override { return provider->GetPreviewModel(id); }
    /// Fires CrystalUnlocked, as "SHOP", to its own listeners and to those of IItemUnlocked.
    void GiveToPlayer() override;
    /// Selects the skin, then fires ShopItemSelected.
    void Select() override;

private:
    Engine::Injected<CrystalModelProvider> provider;
    Engine::Injected<Engine::SignalBus> signalBus;
    std::string id;
};

/// Makes injected copies of desk skins, on the layer "CraftingObject" throughout.
class CrystalModelFactory {
public:
    CrystalModel& Create(const Engine::Template<CrystalModel>& prefab, Engine::Object& parent);
};

/// Makes injected copies of shop models, on the layer "UI" throughout.
class PreviewModelFactory {
public:
    PreviewModel& Create(const Engine::Template<PreviewModel>& prefab, Engine::Object& parent);
};

/// The place on the desk where a skin used from the shop appears before it goes to the bench.
class VipCrystalAnchor final : public Framework::InjectableView<VipCrystalAnchor> {
public:
    static void Describe(Engine::TypeBuilder<VipCrystalAnchor>& type) {
        type.Base<InjectableView<VipCrystalAnchor>>().Inject(&VipCrystalAnchor::factory);
    }

    /// Throws Error when the template carries no crafting crystal view.
    CraftingCrystalView& Set(const Engine::Template<CrystalModel>& prefab);

private:
    Engine::Injected<CrystalModelFactory> factory;
};

/// Where the shop shows the model of the chosen skin; one at a time.
class PreviewAnchor final : public Framework::InjectableView<PreviewAnchor> {
public:
    static void Describe(Engine::TypeBuilder<PreviewAnchor>& type) {
        type.Base<InjectableView<PreviewAnchor>>().Inject(&PreviewAnchor::factory);
    }

    void Set(const Engine::Template<PreviewModel>& prefab);
    /// Takes the model away: it stands in the world, so it goes with the shop that shows it.
    void Clear();
    PreviewModel* GetCurrent() const { return current.Get(); }

private:
    Engine::Injected<PreviewModelFactory> factory;
    Engine::Ref<PreviewModel> current;
};

/// Puts the skin in use on the desk and sends it to the bench, taking back what lies there first.
class CreateUsedCrystalCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<CreateUsedCrystalCommand>& type) {
        type.Inject(&CreateUsedCrystalCommand::provider)
            .Inject(&CreateUsedCrystalCommand::desk)
            .Inject(&CreateUsedCrystalCommand::anchor);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<CrystalModelProvider> provider;
    Engine::Injected<CraftingDeskController> desk;
    Engine::Injected<VipCrystalAnchor> anchor;
};

}  // namespace Kestrova::Vortane::Game
