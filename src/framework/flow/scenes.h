#pragma once

#include <string_view>

namespace Kestrova::Vortane::Framework::Scenes {

/// Holds the application's container for the whole run.
inline constexpr std::string_view Loader = "Loader";
/// The first scene.
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view Menu = "Menu";
/// The game's own scene, beside which the game opens its others.
inline constexpr std::string_view Game = "Game";
inline constexpr std::string_view PhysicsSimulation = "PhysicsSimulation";

}  // namespace Kestrova::Vortane::Framework::Scenes
