/*
 * Registers the framework's tool components, from contact relays and scene object helpers to the
 * gizmo drawer, with the registry that the caller passes in.
 */
#include "framework/tools/tools_types.h"

#include "engine/scene/type_registry.h"
#include "framework/tools/contact_relays.h"
#include "framework/tools/gizmos.h"
#include "framework/tools/scene_object_tools.h"

namespace Kestrova::Vortane::Framework {

void AddToolsTypes(Engine::TypeRegistry& registry) {
    // One chained expression: each Add is called on what the one before it returned. A new tool
    // component needs its own line here.
    registry.Add<CollisionSource>()
        .Add<TriggerSource>()
        .Add<NestedCollisionSource>()
        .Add<NestedTriggersSource>()
        .Add<TransformFollower>()
        .Add<TransformMovementProjection>()
        .Add<WanderAround>()
        .Add<RandomAngleRotator>()
        .Add<Bump>()
        .Add<SlideOutRectangle>()
        .Add<PauseTracker>()
        .Add<StartSceneLoader>()
        .Add<DontDestroyOnLoadObject>()
        .Add<DisableOnPlayMode>()
        .Add<DisableChildrenOnPlayMode>()
        .Add<GizmosDrawer>();
}

}  // namespace Kestrova::Vortane::Framework
