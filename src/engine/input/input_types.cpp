/*
 * Registers InputActionAsset, the root that holds the maps and control schemes.
 */
#include "engine/input/input_types.h"

#include "engine/input/input_action_asset.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddInputTypes(TypeRegistry& registry) {
    registry.Add<InputActionAsset>();
}

}  // namespace Engine
