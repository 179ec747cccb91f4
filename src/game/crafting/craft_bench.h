#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/crafting/weapon_crafting.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CraftingCrystalView;
class CraftingDeskSounds;

/// The extra look of the craft of one weapon.
struct CraftingEffectMapping {
    static void Describe(Engine::TypeBuilder<CraftingEffectMapping>& type) {
        type.Field("craftResultId", &CraftingEffectMapping::craftResultId)
            .Field("effectPrefab", &CraftingEffectMapping::effectPrefab)
            .Field("optionalEffectPrefab", &CraftingEffectMapping::optionalEffectPrefab);
    }

    /// A weapon id.
    std::string craftResultId;
    /// Played beside the main effect; may be none.
    Engine::Template<Engine::ParticleSystem> effectPrefab;
    /// Played in place of the base effect; may be none.
    Engine::Template<Engine::ParticleSystem> optionalEffectPrefab;
};

/// What a craft looks like at the bench.
class CraftingViewSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CraftingViewSettings>& type) {
        type.Field("baseCraftingEffectPrefab", &CraftingViewSettings::baseCraftingEffectPrefab)
            .Field("craftingEffects", &CraftingViewSettings::craftingEffects);
    }

    /// Refuses a missing base effect.
    void CheckRead(const Engine::DataNode& node) const override;

    /// The main effect, then the extra one or none, for the craft of this weapon.
    std::pair<Engine::Template<Engine::ParticleSystem>, Engine::Template<Engine::ParticleSystem>> GetCraftEffectsFor(
        std::string_view craftResultId) const;

    Engine::Template<Engine::ParticleSystem> baseCraftingEffectPrefab;
    std::vector<CraftingEffectMapping> craftingEffects;
};

/// One place of the bench.
struct CraftSpot {
    static void Describe(Engine::TypeBuilder<CraftSpot>& type);

    /// No crystal lies here; a destroyed one counts as none.
    bool IsEmpty() const { return !insertedCrystal; }
    /// The crystal's id, or the empty id.
    std::string InsertedComponentId() const;

    /// Where a crystal flies to.
    Engine::Ref<Engine::Transform> spotPoint;
    Engine::Ref<CraftingCrystalView> insertedCrystal;
};

/// The two-place stand in front of the desk: copies of the chosen crystals fly onto its places, and a craft merges
/// them at the craft point into the weapon of a receipt.
class CraftBench final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftBench>& type);

    std::string FirstCraftComponent() const;
    std::string SecondCraftComponent() const;
    bool IsFull() const;
    int InsertedCrystalsAmount() const;
    /// Whether the view lies on one of the places.
    bool Holds(const CraftingCrystalView& crystalView) const;
    std::optional<CraftReceipt> CheckForCraftAvailability() const;

    /// Puts the crystal into the first empty place at once and flies it there; ends on arrival, or at once when the
    /// bench is full.
    Engine::Task<> PushCrystal(CraftingCrystalView& crystalView);
    /// Takes the crystal out of the last occupied place, where it stays; null when the bench is empty.
    CraftingCrystalView* PopCrystal();
    /// Merges the crystals into the weapon that their receipt gives, once the craft's look has played; none at once
    /// without a receipt.
    Engine::Task<std::optional<CraftedWeapon>> TryCraft();

    std::vector<CraftSpot> crystalsPlaceholders;
    /// Where the crystals merge and the craft's look plays.
    Engine::Ref<Engine::Transform> craftPoint;
    /// What carries a crystal while it lies on the bench.
    Engine::Ref<Engine::Transform> craftingCamerasParent;
    std::shared_ptr<const CraftingViewSettings> viewSettings;
    Engine::Ref<CraftingDeskSounds> craftingDeskSounds;

private:
    Engine::Task<std::optional<CraftedWeapon>> Merge(CraftReceipt receipt);
    /// Ends after the main effect's duration, in real time.
    Engine::Task<> PlayCraftEffects(std::string craftResultId);

    Engine::Injected<WeaponCrafter> weaponCrafter;
};

}  // namespace Kestrova::Vortane::Game
