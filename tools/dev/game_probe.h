#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Game {
class CraftingCrystalView;
class CraftingDeskController;
}  // namespace Kestrova::Vortane::Game

namespace Kestrova::Dev {

// What the scripted runs read of the game, so as to tap where a player would and to tell when it moves on. Nothing
// here changes the game.

/// The desk of home once home is the active scene and has started; null elsewhere, also while home is loaded but not
/// yet active.
Vortane::Game::CraftingDeskController* FindHomeDesk(Engine::Application& application);

/// Where a tap lands on that desk crystal, through the camera that the desk's selector looks through; none while
/// the crystal is locked, off the screen or behind something else that a tap there would choose.
std::optional<Engine::Vector2> FindCrystalPoint(Engine::Application& application,
                                                const Vortane::Game::CraftingDeskController& desk,
                                                const Vortane::Game::CraftingCrystalView& crystal);

/// A line of what the game has reached: home and its bench, the levels started and the state of the running one, the
/// health that is left to everyone who can be hurt, and the open windows. It changes whenever the game moves on, and
/// reads only services that the game has made already.
std::string DescribeProgress(Engine::Application& application);

}  // namespace Kestrova::Dev
