/*
 * Passes the registry one Add call per component type of the tools folder; a type missing from
 * this list is not registered by this function.
 */
#include "toolkit/tools/tools_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/tools/connectable.h"
#include "toolkit/tools/frame_counter.h"
#include "toolkit/tools/hide_ui.h"

namespace Kestrova::Vortane::Toolkit {

void AddToolsTypes(Engine::TypeRegistry& registry) {
    registry.Add<ConnectableObject>();
    registry.Add<ConnectableBoundsEditor>();
    registry.Add<ConnectionsEditor>();
    registry.Add<FrameCounter>();
    registry.Add<HideUIComponent>();
}

}  // namespace Kestrova::Vortane::Toolkit
