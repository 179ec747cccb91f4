#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"

namespace Kestrova::Vortane::Game {

// The signals of the home scene, fired on the application's signal bus. The game module declares them.

/// The crafting scene's root has been created.
struct CraftSceneLoaded {};

/// A crystal was sent to the bench: `Index` is the number of crystals on the bench after it (1 or 2).
struct CraftCrystalSelected {
    CraftCrystalSelected() = default;
    CraftCrystalSelected(int index, std::string id) : Index(index), Id(std::move(id)) {}

    int Index = 0;
    /// A crystal id.
    std::string Id;
};

/// A crystal was taken back from the bench: `Index` is the number of crystals on the bench before it (1 or 2).
struct CraftCrystalDeselected {
    CraftCrystalDeselected() = default;
    CraftCrystalDeselected(int index, std::string id) : Index(index), Id(std::move(id)) {}

    int Index = 0;
    std::string Id;
};

/// A tap at home, as fractions of the screen's width and height from the bottom left.
struct CraftSceneUserTap {
    Engine::Vector2 NormalizedPosition{0.0F};
};

/// The crafted weapon is in the crafting player's hands; its presentation begins.
struct CraftingHandsChanged {};

/// The craft sequence is over: the next level can start with the stored weapon.
struct CraftingEnded {};

}  // namespace Kestrova::Vortane::Game
