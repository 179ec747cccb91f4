/*
 * Registers Slicable in the registry it is given and keeps no state itself.
 */
#include "toolkit/slicing/slicing_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/slicing/slicable.h"

namespace Kestrova::Vortane::Toolkit {

void AddSlicingTypes(Engine::TypeRegistry& registry) {
    registry.Add<Slicable>();
}

}  // namespace Kestrova::Vortane::Toolkit
