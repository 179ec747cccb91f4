#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the game's locators, missiles, launchers, area effects and the hitter, for data to name.
void AddMissileTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
