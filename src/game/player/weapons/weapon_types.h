#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the missile weapons' described types, for data to name.
void AddWeaponTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
