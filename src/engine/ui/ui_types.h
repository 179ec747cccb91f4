#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of the interface, for data to name.
void AddUiTypes(TypeRegistry& registry);

}  // namespace Engine
