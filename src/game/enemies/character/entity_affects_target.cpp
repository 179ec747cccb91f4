#include "game/enemies/character/entity_affects_target.h"

namespace Kestrova::Vortane::Game {

void EntityAffectsTarget::Describe(Engine::TypeBuilder<EntityAffectsTarget>& type) {
    type.Field("damageHandler", &EntityAffectsTarget::damageHandler);
}

void EntityAffectsTarget::SetActiveTarget(bool value) {
    if (value == isActiveTarget) {
        return;
    }
    isActiveTarget = value;
    availabilityChanged.Raise(value);
}

std::optional<bool> EntityAffectsTarget::Take(int damage) {
    DamageHandler* health = damageHandler.Get();
    if (health == nullptr || !health->HandleDamage(damage)) {
        return std::nullopt;
    }
    return health->CurrentHealth() == 0;
}

void EntityAffectsTarget::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    const std::optional<bool> lethal = Take(attack.damage);
    if (!lethal) {
        return;
    }
    InitialAttackDeathTrigger = *lethal;
    lastInitialAttackTaken = {*lethal, attack};
    OnInitialAttackReceived.Raise(*lethal, attack);
}

void EntityAffectsTarget::SingleAffectWith(Toolkit::AttackTick tick) {
    const std::optional<bool> lethal = Take(tick.damage);
    if (!lethal) {
        return;
    }
    PostAttackDeathTrigger = *lethal;
    const Toolkit::PostAttack taken(tick.damage, tick.type);
    lastAttackTaken = {*lethal, taken};
    OnAttackReceived.Raise(*lethal, taken);
}

void EntityAffectsTarget::AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) {
    SingleAffectWith(tick);
}

}  // namespace Kestrova::Vortane::Game
