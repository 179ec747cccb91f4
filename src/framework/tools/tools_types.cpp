#include "framework/tools/tools_types.h"

#include "engine/scene/type_registry.h"
#include "framework/tools/contact_relays.h"

namespace Kestrova::Vortane::Framework {

void AddToolsTypes(Engine::TypeRegistry& registry) {
    registry.Add<CollisionSource>().Add<TriggerSource>().Add<NestedCollisionSource>().Add<NestedTriggersSource>();
}

}  // namespace Kestrova::Vortane::Framework
