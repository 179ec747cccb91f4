#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Game {

/// Registers the described types of the levels' folder.
void AddLevelTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
