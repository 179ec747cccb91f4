/*
 * Makes TweenAnimation known to the type registry that the caller passes in.
 */
#include "engine/tween/tween_types.h"

#include "engine/scene/type_registry.h"
#include "engine/tween/tween_animation.h"

namespace Engine {

void AddTweenTypes(TypeRegistry& registry) {
    registry.Add<TweenAnimation>();
}

}  // namespace Engine
