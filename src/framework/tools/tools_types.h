#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// Adds the described types of the framework's tools, for data to name.
void AddToolsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
