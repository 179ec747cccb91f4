/*
 * Registers the particle system component with the type registry that the caller passes.
 */
#include "engine/particles/particle_types.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddParticleTypes(TypeRegistry& registry) {
    registry.Add<ParticleSystem>();
}

}  // namespace Engine
