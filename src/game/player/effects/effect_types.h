#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the pooled effects' described types, for data to name.
void AddEffectTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
