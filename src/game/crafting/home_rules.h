#pragma once

#include <string>
#include <vector>

namespace Engine {
class Content;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The rules of home that the data alone can tell, each broken one as "file: field: reason": CraftingScene on the
/// first root of "Scenes/Crafting", every planet on the one desk and the desk on the one bench, and a crystal of the
/// starting wallet that some receipt crafts from what the wallet owns. Nothing without a home scene.
std::vector<std::string> ListHomeFaults(Engine::Content& content);

}  // namespace Kestrova::Vortane::Game
