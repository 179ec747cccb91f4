/*
 * Registers the damage components and the concrete modifier creators; abstract bases such as
 * TickingModifierCreator get no entry of their own here.
 */
#include "toolkit/damage/damage_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Toolkit {

void AddDamageTypes(Engine::TypeRegistry& registry) {
    registry.Add<AttackReceiver>();
    registry.Add<DummyAffectTarget>();
    registry.Add<BurningModifierCreator>();
    registry.Add<FreezingModifierCreator>();
    registry.Add<ElectricModifierCreator>();
}

}  // namespace Kestrova::Vortane::Toolkit
