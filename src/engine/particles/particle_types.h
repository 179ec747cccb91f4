#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the particle system, for data to name.
void AddParticleTypes(TypeRegistry& registry);

}  // namespace Engine
