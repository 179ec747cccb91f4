#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of the enemies' death effects.
void AddEnemyDeathsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
