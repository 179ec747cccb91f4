/*
 * Holds a new weapon twice: one copy stays readable, the other is handed out once.
 */
#include "game/levels/crafted_weapons_provider.h"

#include <utility>

namespace Kestrova::Vortane::Game {

void CraftedWeaponsProvider::AddNewWeapon(const CraftedWeapon& craftedWeapon) {
    lastCraftedWeapon = craftedWeapon;
    storedWeapon = craftedWeapon;
    // Raised last, so that listeners already find both copies set.
    OnWeaponCrafted.Raise(craftedWeapon);
}

std::optional<CraftedWeapon> CraftedWeaponsProvider::PickStoredWeapon() {
    return std::exchange(storedWeapon, std::nullopt);
}

}  // namespace Kestrova::Vortane::Game
