#pragma once

#include <string>
#include <vector>

namespace Engine {
class Content;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The rules of home that the data alone can tell, each broken one as "file: field: reason": CraftingScene on the
/// first root of "Scenes/Crafting", every planet on the one desk and the desk on the one bench, and a crystal of the
/// starting wallet that some receipt crafts from what the wallet owns. Every crystal is owned at the start or drops
/// on a level of the order, lies on the desk (on a planet that is open by the level from which it is owned) and takes
/// part in a receipt; every receipt takes crystals that a
/// player can own; every receipt's result and every reward is a weapon with its states that attacks on a tap; and
/// every such weapon is handed out by one of them. Nothing without a home scene.
std::vector<std::string> ListHomeFaults(Engine::Content& content);

}  // namespace Kestrova::Vortane::Game
