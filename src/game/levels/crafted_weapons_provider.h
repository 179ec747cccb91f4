#pragma once

#include <optional>

#include "game/common/crafted_weapon_provider.h"

namespace Kestrova::Vortane::Game {

/// Carries the crafted or rewarded weapon from home into the next level, in memory only.
class CraftedWeaponsProvider final : public ICraftedWeaponProvider, public ICraftedWeaponsStorage {
public:
    void AddNewWeapon(const CraftedWeapon& craftedWeapon) override;

    const std::optional<CraftedWeapon>& LastCraftedWeapon() const override { return lastCraftedWeapon; }
    bool CraftIsRequired() const override { return !storedWeapon.has_value(); }
    std::optional<CraftedWeapon> PickStoredWeapon() override;

private:
    std::optional<CraftedWeapon> lastCraftedWeapon;
    std::optional<CraftedWeapon> storedWeapon;
};

}  // namespace Kestrova::Vortane::Game
