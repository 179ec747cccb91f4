/*
 * Matches crystal ids against an ordered receipt list, and checks that list against its data nodes
 * when it is read. Initialize passes the first loaded list to UpdateCraftComponents, which stores
 * it and rebuilds the list of known ids. TryCraftWith and GetCraftComponentsFor walk the stored
 * list without a null check, so one of those two calls must come before them.
 */
#include "game/crafting/weapon_crafting.h"

#include <algorithm>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "game/meta/currencies.h"

namespace Kestrova::Vortane::Game {
namespace {

void AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::ranges::find(list, id) == list.end()) {
        list.push_back(id);
    }
}

}  // namespace

bool WeaponCraftingReceipt::CheckIfCraftableWith(std::string_view firstComponentId,
                                                 std::string_view secondComponentId) const {
    if (firstComponentId == firstRequiredId && secondComponentId == secondRequiredId) {
        return true;
    }
    // With receipt A + B, the pair (B, A) passes here only when the receipt is commutative. A
    // commutative one-crystal receipt likewise takes its crystal from either place, as (A, empty)
    // or (empty, A).
    return receiptIsCommutative && firstComponentId == secondRequiredId && secondComponentId == firstRequiredId;
}

bool WeaponCraftingReceipt::CanBeCompletedWith(std::string_view firstComponentId,
                                               std::string& requiredComponentId) const {
    // Cleared first, so a failed match leaves no id from an earlier call. An empty id with a true
    // result means a one-crystal receipt, so callers must go by the result and not by the string.
    requiredComponentId.clear();
    if (firstComponentId == firstRequiredId) {
        requiredComponentId = secondRequiredId;
        return true;
    }
    if (receiptIsCommutative && firstComponentId == secondRequiredId) {
        requiredComponentId = firstRequiredId;
        return true;
    }
    return false;
}

void WeaponCraftingSettings::CheckRead(const Engine::DataNode& node) const {
    const std::vector<Engine::DataNode> items = node["receipts"].GetItems();
    // Receipts and nodes are paired by index, so the loop ends with the shorter of the two.
    for (std::size_t i = 0; i < receipts.size() && i < items.size(); ++i) {
        const WeaponCraftingReceipt& receipt = receipts[i];
        if (receipt.resultId.empty()) {
            items[i]["resultId"].Fail("A receipt needs the weapon id that it crafts.");
        }
        if (!IsCrystalId(receipt.firstRequiredId)) {
            items[i]["firstRequiredId"].Fail("\"{0}\" is no crystal; a receipt names one of the crystal currencies.",
                                             receipt.firstRequiredId);
        }
        if (!receipt.secondRequiredId.empty() && !IsCrystalId(receipt.secondRequiredId)) {
            items[i]["secondRequiredId"].Fail(
                "\"{0}\" is no crystal; leave it empty for a receipt of one crystal, or name a crystal currency.",
                receipt.secondRequiredId);
        }
    }
}

void WeaponCrafter::Initialize() {
    auto found = Engine::Resources::LoadAll<WeaponCraftingSettings>(WeaponCraftingSettings::Folder);
    if (found.empty()) {
        throw Engine::Error(
            "There is no receipt list (WeaponCraftingSettings) in \"Weapons/\": the crafting desk needs one.");
    }
    UpdateCraftComponents(std::move(found.front()));
}

void WeaponCrafter::UpdateCraftComponents(std::shared_ptr<const WeaponCraftingSettings> settings) {
    // The list is dereferenced just below, so the pointer must not be null.
    craftingSettings = std::move(settings);
    craftComponents.clear();
    for (const WeaponCraftingReceipt& receipt : craftingSettings->receipts) {
        AddOnce(craftComponents, receipt.firstRequiredId);
        AddOnce(craftComponents, receipt.secondRequiredId);
    }
}

// With receipts A + B and A + empty, asking for A gives B and the empty id. Two receipts with the
// same partner add it once.
std::vector<std::string> WeaponCrafter::GetCraftComponentsFor(std::string_view componentId) const {
    std::vector<std::string> partners;
    std::string required;
    for (const WeaponCraftingReceipt& receipt : craftingSettings->receipts) {
        if (receipt.CanBeCompletedWith(componentId, required)) {
            AddOnce(partners, required);
        }
    }
    return partners;
}

std::optional<CraftReceipt> WeaponCrafter::TryCraftWith(std::string_view firstComponent,
                                                        std::string_view secondComponent) const {
    // List order decides between receipts that accept the same pair, so moving a receipt can
    // change the result.
    for (const WeaponCraftingReceipt& receipt : craftingSettings->receipts) {
        if (receipt.CheckIfCraftableWith(firstComponent, secondComponent)) {
            return receipt.GetReceipt();
        }
    }
    return std::nullopt;
}

}  // namespace Kestrova::Vortane::Game
