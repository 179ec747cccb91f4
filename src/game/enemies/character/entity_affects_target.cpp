/*
 * Turns incoming attacks into health loss and reports the outcome. Both kinds of hit pass through
 * Take, whose three-way answer (refused, survived, killed) decides whether anything is recorded.
 * For a taken hit the death flag and the record are written before the event is raised, so a
 * listener that reads them sees the hit it is being told about.
 */
#include "game/enemies/character/entity_affects_target.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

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

// Health is read only after the damage went in: a taken hit that leaves 5 gives false, one that
// leaves 0 gives true.
std::optional<bool> EntityAffectsTarget::Take(int damage) {
    DamageHandler* health = damageHandler.Get();
    if (health == nullptr) {
        // An enemy that quietly took no hits would be a template fault nobody sees.
        throw Engine::Error(
            Engine::Format("\"{0}\" has no damageHandler to take its hits: set the enemy's health on its template.",
                           GetObject().GetPath()));
    }
    if (!health->HandleDamage(damage)) {
        return std::nullopt;
    }
    return health->CurrentHealth() == 0;
}

void EntityAffectsTarget::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    const std::optional<bool> lethal = Take(attack.damage);
    // Tests whether there is an answer at all, not whether the hit killed; a survived hit holds
    // false and goes on.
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
    // Kept apart from the initial hit's flag, so a rule can tell which kind of hit killed.
    PostAttackDeathTrigger = *lethal;
    const Toolkit::PostAttack taken(tick.damage, tick.type);
    lastAttackTaken = {*lethal, taken};
    OnAttackReceived.Raise(*lethal, taken);
}

void EntityAffectsTarget::AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) {
    SingleAffectWith(tick);
}

}  // namespace Kestrova::Vortane::Game
