#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of the virtual cameras, for data to name.
void AddCameraTypes(TypeRegistry& registry);

}  // namespace Engine
