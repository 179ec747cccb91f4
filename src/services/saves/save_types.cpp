/*
 * Registers the two settings assets of the saves and ResetSavesDebugComponent with the given type
 * registry, in one chained call.
 */
#include "services/saves/save_types.h"

#include "engine/scene/type_registry.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_versions.h"
#include "services/saves/saves_installer.h"

namespace Kestrova::Vortane::Services {

void AddSaveTypes(Engine::TypeRegistry& registry) {
    registry.Add<SerializationVersion>().Add<SaveKeySettings>().Add<ResetSavesDebugComponent>();
}

}  // namespace Kestrova::Vortane::Services
