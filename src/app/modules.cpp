#include "app/modules.h"

#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/locators/locator_types.h"
#include "toolkit/states/state_types.h"

namespace Kestrova::Vortane {

void AddTypes(Engine::TypeRegistry& registry) {
    // The game's folders add their types here as they are built; the engine's come from the application.
    Toolkit::AddStateTypes(registry);
    Toolkit::AddAnimationTypes(registry);
    Toolkit::AddDamageTypes(registry);
    Toolkit::AddLocatorTypes(registry);
}

void InstallModules(Engine::Application& application) {
    // The game's modules join this list as they are built; an application without them shows the empty sky.
    (void)application;
}

}  // namespace Kestrova::Vortane
