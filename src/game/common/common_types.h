#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types shared by the player, the enemies and the levels: the health, the level points and
/// their timings.
void AddCommonTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
