/*
 * Registers the state machine and the transition components with the given registry; State and
 * Rule, which are abstract, are not among them.
 */
#include "toolkit/states/state_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/states/state_machine.h"

namespace Kestrova::Vortane::Toolkit {

void AddStateTypes(Engine::TypeRegistry& registry) {
    registry.Add<MonoRulesTransition>();
    registry.Add<AnyStateTransition>();
    registry.Add<FromToTransition>();
    registry.Add<StateMachine>();
}

}  // namespace Kestrova::Vortane::Toolkit
