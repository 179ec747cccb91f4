#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the connectable objects, their editors and the frame counter, for data to name.
void AddToolsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
