#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of input, for data to name.
void AddInputTypes(TypeRegistry& registry);

}  // namespace Engine
