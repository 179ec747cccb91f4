/*
 * Ties field names to the members of the settings and of one matrix row; the names are plain
 * strings, so renaming a member leaves them unchanged.
 */
#include "engine/physics/physics_settings.h"

namespace Engine {

void LayerCollisions::Describe(TypeBuilder<LayerCollisions>& type) {
    type.Field("layer", &LayerCollisions::layer).Field("collidesWith", &LayerCollisions::collidesWith);
}

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& type) {
    type.Field("gravity", &PhysicsSettings::gravity)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("collisions", &PhysicsSettings::collisions);
}

}  // namespace Engine
