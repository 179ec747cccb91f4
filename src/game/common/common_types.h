#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types shared by the player and the enemies: the health.
void AddCommonTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
