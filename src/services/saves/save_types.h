#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Services {

/// Adds the saves' settings assets, which content names by type.
void AddSaveTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Services
