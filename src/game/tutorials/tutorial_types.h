#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The pointing hand and the tutorials that lead it.
void AddTutorialTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
