#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of the enemy's character: its view and looks, its hit receiver, movement, animator,
/// attacks and behaviour states.
void AddEnemyCharacterTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
