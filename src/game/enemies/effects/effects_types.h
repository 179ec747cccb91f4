#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of the enemies' effects: the effects machine and its states, the effects starter with
/// its tables and rules, and the weapons' effect-state settings.
void AddEnemyEffectsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
