#pragma once

#include "engine/core/json.h"

namespace Engine {
class World;
}

namespace Kestrova::Dev {

/// The open scenes as JSON, for a person or a script to read: each scene's name and whether it is the active one,
/// and for each object its name, active flags, layer, world position, components with their described fields, and
/// children. References name their targets by path, as "Scene/Root/Child" or "Scene/Root/Child:Component". Hidden
/// objects are left out.
Engine::Json DumpScenes(Engine::World& world);

}  // namespace Kestrova::Dev
