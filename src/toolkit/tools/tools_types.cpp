#include "toolkit/tools/tools_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/tools/connectable.h"
#include "toolkit/tools/frame_counter.h"

namespace Kestrova::Vortane::Toolkit {

void AddToolsTypes(Engine::TypeRegistry& registry) {
    registry.Add<ConnectableObject>();
    registry.Add<ConnectableBoundsEditor>();
    registry.Add<ConnectionsEditor>();
    registry.Add<FrameCounter>();
}

}  // namespace Kestrova::Vortane::Toolkit
