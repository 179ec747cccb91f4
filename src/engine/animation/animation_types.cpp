/*
 * Registers the graph type and then the component, in one chained call.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddAnimationTypes(TypeRegistry& registry) {
    registry.Add<AnimatorGraph>().Add<Animator>();
}

}  // namespace Engine
