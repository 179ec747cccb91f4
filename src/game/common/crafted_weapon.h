#pragma once

#include <optional>
#include <string>

#include "engine/async/event.h"

namespace Kestrova::Vortane::Game {

/// A weapon obtained by crafting or as a reward: its id is the catalogue key of its template.
struct CraftedWeapon {
    std::string Id;

    bool operator==(const CraftedWeapon&) const = default;
};

/// The weapon that the next level starts with, and the one stored last.
class ICraftedWeaponProvider {
public:
    virtual ~ICraftedWeaponProvider() = default;

    /// Raised after each store.
    Engine::Event<const CraftedWeapon&> OnWeaponCrafted;

    /// The weapon stored most recently in this run; none before the first store.
    virtual const std::optional<CraftedWeapon>& GetLastCraftedWeapon() const = 0;
    /// True while no weapon waits to be taken.
    virtual bool CraftIsRequired() const = 0;
    /// Takes the waiting weapon out; none when nothing waits.
    virtual std::optional<CraftedWeapon> PickStoredWeapon() = 0;
};

/// Where crafting and rewards put the weapon of the next level.
class ICraftedWeaponsStorage {
public:
    virtual ~ICraftedWeaponsStorage() = default;

    virtual void AddNewWeapon(const CraftedWeapon& craftedWeapon) = 0;
};

}  // namespace Kestrova::Vortane::Game
