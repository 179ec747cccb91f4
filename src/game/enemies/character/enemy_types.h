#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of the enemy's character: its hit receiver, its attacking trigger and the
/// looks of attacks.
void AddEnemyCharacterTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
