#pragma once

#include <optional>

#include "engine/async/event.h"
#include "game/common/crafted_weapon_provider.h"

namespace Kestrova::Vortane::Game {

/// Carries the crafted or rewarded weapon from home into the next level, in memory only.
class CraftedWeaponsProvider final : public ICraftedWeaponProvider, public ICraftedWeaponsStorage {
public:
    /// Raised after each store.
    Engine::Event<const CraftedWeapon&> OnWeaponCrafted;

    void AddNewWeapon(const CraftedWeapon& craftedWeapon) override;

    const std::optional<CraftedWeapon>& LastCraftedWeapon() const override { return lastCraftedWeapon; }
    /// True while no weapon waits to be taken.
    bool CraftIsRequired() const { return !storedWeapon.has_value(); }
    std::optional<CraftedWeapon> PickStoredWeapon() override;

private:
    std::optional<CraftedWeapon> lastCraftedWeapon;
    std::optional<CraftedWeapon> storedWeapon;
};

}  // namespace Kestrova::Vortane::Game
