#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of the physics: colliders, bodies, joints, fracture and the settings, for data to name.
void AddPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
