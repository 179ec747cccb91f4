#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the physics layer's components and settings assets, so that data can name them.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace Engine
