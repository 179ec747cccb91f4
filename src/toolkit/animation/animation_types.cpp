/*
 * Registers AnimatorController with the type registry, so that data can name it as a component.
 */
#include "toolkit/animation/animation_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/animation/animator_controller.h"

namespace Kestrova::Vortane::Toolkit {

void AddAnimationTypes(Engine::TypeRegistry& registry) {
    registry.Add<AnimatorController>();
}

}  // namespace Kestrova::Vortane::Toolkit
