#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Game {

/// Adds the described types of the game's own interface, for data to name.
void AddUiTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
