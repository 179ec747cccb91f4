#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of the renderer, for data to name.
void AddRenderTypes(TypeRegistry& registry);

}  // namespace Engine
