#include "app/modules.h"

#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "services/saves/save_types.h"

namespace Kestrova::Vortane {

void AddTypes(Engine::TypeRegistry& registry) {
    // The game's folders add their types here as they are built; the engine's come from the application.
    Services::AddSaveTypes(registry);
}

void InstallModules(Engine::Application& application) {
    // The game's modules join this list as they are built; an application without them shows the empty sky.
    (void)application;
}

}  // namespace Kestrova::Vortane
