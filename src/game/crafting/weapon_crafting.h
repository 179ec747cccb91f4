#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/contracts.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"
#include "game/common/field_markers.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// What a successful lookup gives: the weapon that the pair crafts.
struct CraftReceipt {
    std::string Id;

    bool operator==(const CraftReceipt&) const = default;
};

/// One crafting rule: one crystal, or two, give a weapon. The empty id stands for an empty place on the bench, so a
/// one-crystal receipt has an empty second id.
struct WeaponCraftingReceipt {
    static void Describe(Engine::TypeBuilder<WeaponCraftingReceipt>& type) {
        type.Field("resultId", &WeaponCraftingReceipt::resultId)
            .Mark(PlayerWeaponAttribute())
            .Field("firstRequiredId", &WeaponCraftingReceipt::firstRequiredId)
            .Mark(CrystalAttribute())
            .Field("secondRequiredId", &WeaponCraftingReceipt::secondRequiredId)
            .Mark(CrystalAttribute())
            .Field("receiptIsCommutative", &WeaponCraftingReceipt::receiptIsCommutative);
    }

    bool CheckIfCraftableWith(std::string_view firstComponentId, std::string_view secondComponentId) const;
    /// Whether the id is one of the ingredients, and which id then completes the receipt.
    bool CanBeCompletedWith(std::string_view firstComponentId, std::string& requiredComponentId) const;
    CraftReceipt GetReceipt() const { return {resultId}; }

    /// The catalogue key of a weapon template.
    std::string resultId;
    std::string firstRequiredId;
    std::string secondRequiredId;
    /// Whether the two crystals may also lie the other way round.
    bool receiptIsCommutative = true;
};

/// The receipt list, in the folder "Weapons" or below it. The first receipt that accepts a pair wins.
class WeaponCraftingSettings final : public Engine::Asset {
public:
    static constexpr std::string_view Folder = "Weapons";

    static void Describe(Engine::TypeBuilder<WeaponCraftingSettings>& type) {
        type.Field("receipts", &WeaponCraftingSettings::receipts);
    }

    /// Refuses a receipt without a result, or one whose ids are no crystals, naming the receipt's field.
    void CheckRead(const Engine::DataNode& node) const override;

    std::vector<WeaponCraftingReceipt> receipts;
};

/// Answers which crystals take part in crafting, which complete a given one, and which receipt a pair satisfies.
/// It looks at ids only: who owns which crystal is the desk's concern.
class WeaponCrafter final : public Engine::IInitializable {
public:
    /// Loads the first receipt list of "Weapons/"; throws Error when there is none.
    void Initialize() override;

    /// The ids that some receipt names, in first-seen order (the empty id too, after a one-crystal receipt).
    std::vector<std::string> GetCraftComponents() const { return craftComponents; }
    /// The ids that complete some receipt together with this one: itself for a receipt of a pair of it, the empty id
    /// for a one-crystal receipt of it.
    std::vector<std::string> GetCraftComponentsFor(std::string_view componentId) const;
    std::optional<CraftReceipt> TryCraftWith(std::string_view firstComponent, std::string_view secondComponent) const;

    /// For a crafter over a list of its own.
    void UpdateCraftComponents(std::shared_ptr<const WeaponCraftingSettings> settings);

private:
    std::shared_ptr<const WeaponCraftingSettings> craftingSettings;
    std::vector<std::string> craftComponents;
};

/// Adds the types of the crafting settings.
void AddCraftingTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
