#include "dev/showcase/showcase_types.h"

#include "dev/showcase/showcase_ragdoll.h"
#include "dev/showcase/showcase_thrower.h"
#include "engine/scene/type_registry.h"

namespace Kestrova::Dev {

void AddShowcaseTypes(Engine::TypeRegistry& registry) {
    registry.Add<ShowcaseRagdoll>().Add<ShowcaseThrower>();
}

}  // namespace Kestrova::Dev
