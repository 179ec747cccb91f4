#include "services/saves/save_types.h"

#include "engine/scene/type_registry.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_versions.h"

namespace Kestrova::Vortane::Services {

void AddSaveTypes(Engine::TypeRegistry& registry) {
    registry.Add<SerializationVersion>().Add<SaveKeySettings>();
}

}  // namespace Kestrova::Vortane::Services
