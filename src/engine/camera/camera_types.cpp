/*
 * Hands the registry three types in one chained call: the virtual camera, the target group and the
 * camera brain.
 */
#include "engine/camera/camera_types.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddCameraTypes(TypeRegistry& registry) {
    registry.Add<VirtualCamera>().Add<TargetGroup>().Add<CameraBrain>();
}

}  // namespace Engine
