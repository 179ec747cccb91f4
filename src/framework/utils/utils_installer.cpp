/*
 * Binds the routine runner and the event tracker to their interfaces, and separately adds both
 * components and the version indicator, which is not bound here, to the type registry.
 */
#include "framework/utils/utils_installer.h"

#include "engine/scene/type_registry.h"
#include "framework/utils/coroutine_provider.h"
#include "framework/utils/version_indicator.h"

namespace Kestrova::Vortane::Framework {

void UtilsInstaller::InstallBindings() {
    GetContainer().Bind<CoroutineProvider, ICoroutineProvider>().FromNewObject();
    GetContainer().Bind<ApplicationEventsTracker, IApplicationEventsTracker>().FromNewObject();
}

void AddUtilsTypes(Engine::TypeRegistry& registry) {
    registry.Add<CoroutineProvider>().Add<ApplicationEventsTracker>().Add<VersionIndicator>();
}

}  // namespace Kestrova::Vortane::Framework
