#pragma once

#include <optional>
#include <string>

#include "engine/async/event.h"

namespace Kestrova::Vortane::Game {

/// A weapon that the player obtained, by crafting or as a reward.
struct CraftedWeapon {
    /// The weapon id: the catalogue key of the weapon's template.
    std::string Id;

    bool operator==(const CraftedWeapon&) const = default;
};

/// The weapon that the next level starts with, and the one crafted last. Held in memory only.
class ICraftedWeaponProvider {
public:
    virtual ~ICraftedWeaponProvider() = default;

    /// Raised after each store.
    Engine::Event<const CraftedWeapon&> OnWeaponCrafted;

    /// The weapon stored most recently in this run; none before the first.
    virtual const std::optional<CraftedWeapon>& LastCraftedWeapon() const = 0;
    /// True while no weapon waits to be taken.
    virtual bool CraftIsRequired() const = 0;
    /// Takes the waiting weapon out of the store; none when nothing waits.
    virtual std::optional<CraftedWeapon> PickStoredWeapon() = 0;
};

/// Where crafting and rewards put the weapon of the next level.
class ICraftedWeaponsStorage {
public:
    virtual ~ICraftedWeaponsStorage() = default;

    /// Becomes the last crafted weapon and waits for the next level.
    virtual void AddNewWeapon(const CraftedWeapon& craftedWeapon) = 0;
};

}  // namespace Kestrova::Vortane::Game
