/*
 * Registers the cast and sphere locators, then their two testers, with the registry the caller
 * passes in. It keeps no state, and a locator type absent from this list isn't added here.
 */
#include "toolkit/locators/locator_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/locators/cast_locator.h"
#include "toolkit/locators/locator_testers.h"
#include "toolkit/locators/sphere_locator.h"

namespace Kestrova::Vortane::Toolkit {

void AddLocatorTypes(Engine::TypeRegistry& registry) {
    registry.Add<RayCastLocator>();
    registry.Add<SphereCastLocator>();
    registry.Add<BoxCastLocator>();
    registry.Add<CapsuleCastLocator>();
    registry.Add<SphereLocator>();
    registry.Add<CastLocatorTester>();
    registry.Add<StaticLocatorTester>();
}

}  // namespace Kestrova::Vortane::Toolkit
