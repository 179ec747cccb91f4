/*
 * Handles crystal skins from their settings to the models on screen. CrystalModelSettings checks
 * and looks up the skins, and CrystalModelProvider keeps which are unlocked, which is selected and
 * which is in use, and saves the first and last of these. A shop item unlocks its skin by firing
 * CrystalUnlocked, which the provider hears, and selects it by calling the provider directly. The
 * factories make models from templates and put them on the right layer; the anchors are the
 * parents these models are made under.
 */
#include "game/shop/crystal_skins.h"

#include <algorithm>

#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/crafting/crafting_desk.h"

namespace Kestrova::Vortane::Game {
namespace {

int LayerNamed(std::string_view name) {
    const std::optional<int> layer = Engine::Layers::Current().Find(name);
    if (!layer) {
        throw Engine::Error(Engine::Format("The layer \"{0}\" is missing from Layers.json.", name));
    }
    return *layer;
}

}  // namespace

// Items and data entries run in parallel, so a fault found in items[i] is reported at the key of
// entries[i] that caused it.
void CrystalModelSettings::CheckRead(const Engine::DataNode& node) const {
    const std::vector<Engine::DataNode> entries = node["items"].GetItems();
    for (std::size_t i = 0; i < items.size() && i < entries.size(); ++i) {
        const CrystalModelItem& item = items[i];
        const Engine::DataNode& entry = entries[i];
        if (item.itemId.empty()) {
            entry["itemId"].Fail("A skin needs an id.");
        }
        if (!item.prefab) {
            entry["prefab"].Fail("The skin \"{0}\" needs a desk template.", item.itemId);
        }
        if (!item.previewModel) {
            entry["previewModel"].Fail("The skin \"{0}\" needs a shop model.", item.itemId);
        }
        // Compares with earlier items only, so the repeat is reported and not the first use: for
        // ids a, b, a the failure falls on the third entry.
        for (std::size_t j = 0; j < i; ++j) {
            if (items[j].itemId == item.itemId) {
                entry["itemId"].Fail("The skin \"{0}\" is given twice.", item.itemId);
            }
        }
    }
}

bool CrystalModelSettings::HasItem(std::string_view id) const {
    return std::ranges::any_of(items, [id](const CrystalModelItem& item) { return item.itemId == id; });
}

// An unknown id is an error here; HasItem answers the same question without throwing.
const CrystalModelItem& CrystalModelSettings::GetItem(std::string_view id) const {
    const auto found = std::ranges::find(items, id, &CrystalModelItem::itemId);
    if (found == items.end()) {
        throw Engine::Error(Engine::Format("Settings/Shop/CrystalModelSettings has no skin \"{0}\" in \"items\".", id));
    }
    return *found;
}

void CrystalModelProvider::Initialize() {
    SaveableComponent::Initialize();
    // This is how CrystalItem::GiveToPlayer reaches OnUnlocked, without the item calling the
    // provider for it.
    signalBus->Subscribe<CrystalUnlocked>(this, &CrystalModelProvider::OnUnlocked);
}

bool CrystalModelProvider::IsItemUnlocked(std::string_view id) const {
    return std::ranges::find(unlockedItems, id) != unlockedItems.end();
}

// Gives null for an unknown id. Otherwise the pointer leads to the template held by the settings,
// so the caller must not delete it.
const Engine::Template<CrystalModel>* CrystalModelProvider::TryGetPrefab(std::string_view id) const {
    return settings->HasItem(id) ? &settings->GetPrefab(id) : nullptr;
}

// A locked skin can be selected but not used: selectedId changes and currentId keeps the last
// unlocked choice.
void CrystalModelProvider::Select(const std::string& id) {
    selectedId = id;
    if (IsItemUnlocked(id)) {
        currentId = id;
    }
}

void CrystalModelProvider::OnUnlocked(const CrystalUnlocked& unlocked) {
    // The id must be in the list before Select runs, or Select would take the skin for locked and
    // leave currentId alone. The check keeps each id in the list once.
    if (!IsItemUnlocked(unlocked.Id)) {
        unlockedItems.push_back(unlocked.Id);
    }
    Select(unlocked.Id);
}

std::shared_ptr<CrystalModelSaveData> CrystalModelProvider::Serialize() {
    auto record = std::make_shared<CrystalModelSaveData>();
    record->CurrentItemId = currentId;
    record->UnlockedItems = unlockedItems;
    return record;
}

// Unlocked ids are merged, not replaced: a list holding a, given a save with a and b, ends as a,
// b.
void CrystalModelProvider::Deserialize(const CrystalModelSaveData& save, Engine::UtcTime /*lastSaveTime*/) {
    currentId = save.CurrentItemId;
    for (const std::string& id : save.UnlockedItems) {
        if (!IsItemUnlocked(id)) {
            unlockedItems.push_back(id);
        }
    }
}

// The default skin starts both unlocked and in use, so a new player has one that passes
// IsItemUnlocked.
std::shared_ptr<CrystalModelSaveData> CrystalModelProvider::PrepareInitialSave() {
    auto record = std::make_shared<CrystalModelSaveData>();
    record->CurrentItemId = std::string(DefaultId);
    record->UnlockedItems = {std::string(DefaultId)};
    return record;
}

std::string CrystalItem::Name() const {
    return provider->GetPreviewModel(id).GetRoot().GetName();
}

// Changes no state itself; the provider's handler unlocks the skin and also selects it.
void CrystalItem::GiveToPlayer() {
    CrystalUnlocked unlocked;
    unlocked.Id = id;
    unlocked.Name = Name();
    unlocked.UnlockType = "SHOP";
    signalBus->FireWithInterfaces(unlocked);
}

void CrystalItem::Select() {
    // The provider changes first, so listeners to the signal that ask it find the new selection.
    provider->Select(id);
    signalBus->Fire(ShopItemSelected{id});
}

CrystalModel& CrystalModelFactory::Create(const Engine::Template<CrystalModel>& prefab, Engine::Object& parent) {
    CrystalModel& model = prefab.Instantiate({.parent = &parent});
    // Each object has a layer of its own, so the children are set along with the root.
    model.GetObject().SetLayerRecursively(LayerNamed("CraftingObject"));
    return model;
}

PreviewModel& PreviewModelFactory::Create(const Engine::Template<PreviewModel>& prefab, Engine::Object& parent) {
    PreviewModel& model = prefab.Instantiate({.parent = &parent});
    model.GetObject().SetLayerRecursively(LayerNamed("UI"));
    return model;
}

CraftingCrystalView& VipCrystalAnchor::Set(const Engine::Template<CrystalModel>& prefab) {
    CrystalModel& model = factory->Create(prefab, GetObject());
    auto* view = model.GetObject().GetComponentInChildren<CraftingCrystalView>();
    if (view == nullptr) {
        throw Engine::Error(Engine::Format("The skin \"{0}\" has no CraftingCrystalView to lie on the desk.",
                                           model.GetObject().GetName()));
    }
    return *view;
}

void PreviewAnchor::Clear() {
    // The model may already have been destroyed elsewhere; then only the reference is reset.
    if (PreviewModel* shown = current.Get()) {
        Engine::Destroy(shown->GetObject());
    }
    current = {};
}

void PreviewAnchor::Set(const Engine::Template<PreviewModel>& prefab) {
    Clear();
    current = Engine::Ref<PreviewModel>(factory->Create(prefab, GetObject()));
}

Engine::Task<> CreateUsedCrystalCommand::Execute() {
    CraftingCrystalView& view = anchor->Set(provider->CurrentPrefab());
    desk->PlaceUsedCrystal(view);
    // Switched off only after the desk has taken it, so the crystal ends up placed but inactive.
    view.GetObject().SetActive(false);
    co_return;
}

}  // namespace Kestrova::Vortane::Game
