/*
 * Registers the showcase's components and its stage provider with the type registry.
 */
#include "dev/showcase/showcase_types.h"

#include "dev/showcase/showcase_arena.h"
#include "dev/showcase/showcase_armory.h"
#include "dev/showcase/showcase_effect.h"
#include "dev/showcase/showcase_ragdoll.h"
#include "dev/showcase/showcase_stages.h"
#include "dev/showcase/showcase_thrower.h"
#include "dev/showcase/showcase_weapons.h"
#include "engine/scene/type_registry.h"

namespace Kestrova::Dev {

void AddShowcaseTypes(Engine::TypeRegistry& registry) {
    // A new showcase type needs an Add here besides its own Describe, or the registry does not
    // learn of it from this function.
    registry.Add<ShowcaseRagdoll>().Add<ShowcaseThrower>().Add<ShowcaseWeapons>().Add<ShowcaseArena>();
    registry.Add<ShowcaseShooter>().Add<ShowcaseReloader>().Add<ShowcaseSlicingReactor>();
    registry.Add<ShowcaseEffect>();
    registry.Add<ShowcaseStagePoint>().Add<ShowcaseStages>().Add<ShowcaseStagedRun>();
}

}  // namespace Kestrova::Dev
