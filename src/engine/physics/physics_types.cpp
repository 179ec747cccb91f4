/*
 * Registers the physics types with the registry in one chain of Add calls, the settings first and
 * the components after them. The list is written by hand, so a new type needs its own Add.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/colliders.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddPhysicsTypes(TypeRegistry& registry) {
    registry.Add<PhysicsSettings>()
        .Add<SphereCollider>()
        .Add<BoxCollider>()
        .Add<CapsuleCollider>()
        .Add<ConvexCollider>()
        .Add<MeshCollider>()
        .Add<Rigidbody>()
        .Add<CharacterJoint>()
        .Add<HingeJoint>()
        .Add<Fracturable>()
        .Add<Debris>();
}

}  // namespace Engine
