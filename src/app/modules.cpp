#include "app/modules.h"

#include "engine/platform/application.h"

namespace Kestrova::Vortane {

void InstallModules(Engine::Application& application) {
    // The game's modules join this list as they are built; an application without them shows the empty sky.
    (void)application;
}

}  // namespace Kestrova::Vortane
