/*
 * Builds a fresh attack from its setup: the first blow from the set damage and the hit, then one
 * modifier per creator, in list order.
 */
#include "toolkit/damage/attack.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Toolkit {

void Attack::Add(std::shared_ptr<const AttackModifier> modifier) {
    // The class is read before the move below empties the pointer. Through the reference, typeid
    // gives the run-time class: BurningAttack, not AttackModifier. The modifier must not be null.
    const AttackModifier& held = *modifier;
    const std::type_index type = typeid(held);
    modifiers.push_back({std::move(modifier), type});
}

Attack AttackSetup::CreateAttack(Engine::Vector3 initialPosition, Engine::Vector3 initialDirection) const {
    Attack attack;
    InitialAttack& initial = attack.initialAttack.emplace();
    initial.damage = initialDamage;
    initial.types = initialAttackModifiers;
    initial.direction = initialDirection;
    initial.point = initialPosition;
    for (std::size_t i = 0; i < attackModifiers.size(); ++i) {
        if (!attackModifiers[i]) {
            throw Engine::Error(Engine::Format(
                "Entry {0} of an attack setup's attackModifiers names no creator: name one or remove the entry.", i));
        }
        attack.Add(attackModifiers[i]->CreateModifier());
    }
    return attack;
}

}  // namespace Kestrova::Vortane::Toolkit
