#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of a level's points: the enemies and collectables challenges, the enemies'
/// placeholders and their signals; the area root and the level parents; and the arena test scene.
void AddLevelTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
