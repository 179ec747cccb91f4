#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Adds the described types of the weapons preview, for data to name.
void AddPreviewTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
