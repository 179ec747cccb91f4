#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Game {

/// The level windows and the elements of the result windows.
void AddWindowTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
