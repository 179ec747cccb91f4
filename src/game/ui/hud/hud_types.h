#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the in-level interface's elements, for data to name.
void AddHudTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
