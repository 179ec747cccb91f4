#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the game's progress bars, level icons and their settings, for data to name.
void AddProgressViewTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
