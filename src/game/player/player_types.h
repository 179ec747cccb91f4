#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the player's described types.
void AddPlayerTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
