/*
 * Decides whether the last attack an enemy took should trigger an effect, from what
 * EntityAffectsTarget has recorded. Asking changes state: a death rule takes the target's death
 * flag, and a taken-attack rule remembers the attack count it last accepted for checking, so one
 * attack does not answer true twice. The base classes hold this logic, while the subclasses pick
 * initial hits or damage ticks and say how kinds are matched. Death rules on one target share its
 * flags, so the first to take a flag leaves nothing for the others.
 */
#include "game/enemies/effects/effect_rules.h"

#include <algorithm>
#include <span>

#include "game/enemies/character/entity_affects_target.h"

namespace Kestrova::Vortane::Game {

using Toolkit::AttackModifierType;

namespace {

bool Contains(std::span<const AttackModifierType> list, AttackModifierType type) {
    return std::ranges::find(list, type) != list.end();
}

// True for an empty `part`, so a hit without kinds passes the loose match below.
bool AllAmong(std::span<const AttackModifierType> part, std::span<const AttackModifierType> whole) {
    return std::ranges::all_of(part, [whole](AttackModifierType type) { return Contains(whole, type); });
}

/// Whether a hit of this lethality counts for a rule.
bool Counts(bool lethal, bool validateDeathDamage, bool validateNonDeathDamage) {
    return lethal ? validateDeathDamage : validateNonDeathDamage;
}

}  // namespace

void DeathRule::Describe(Engine::TypeBuilder<DeathRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &DeathRule::affectsTarget)
        .Field("filterByModifiers", &DeathRule::filterByModifiers)
        .Field("validModifierTypes", &DeathRule::validModifierTypes);
}

bool DeathRule::IsValid() const {
    // The filter comes first, so a mismatch leaves the flag set for another rule to take.
    if (filterByModifiers && !LastAttackMatches()) {
        return false;
    }
    return CheckDeathTrigger();
}

bool DeathRule::CheckDeathTrigger() const {
    // A reference into the target, so the write below clears the target's own flag even from a
    // const method. After one death, two calls give true, then false.
    bool& trigger = DeathTrigger(*affectsTarget);
    const bool set = trigger;
    trigger = false;
    return set;
}

bool InitialAttackDeathRule::LastAttackMatches() const {
    const auto& [lethal, hit] = affectsTarget->LastInitialAttackTaken();
    // One shared kind is enough: a hit of A and B matches a list of B and C. An empty list matches
    // nothing.
    return hit && std::ranges::any_of(validModifierTypes,
                                      [&hit](AttackModifierType type) { return Contains(hit->types, type); });
}

bool& InitialAttackDeathRule::DeathTrigger(EntityAffectsTarget& target) const {
    return target.InitialAttackDeathTrigger;
}

bool PostAttackDeathRule::LastAttackMatches() const {
    const auto& [lethal, tick] = affectsTarget->LastAttackTaken();
    return tick && Contains(validModifierTypes, tick->type);
}

bool& PostAttackDeathRule::DeathTrigger(EntityAffectsTarget& target) const {
    return target.PostAttackDeathTrigger;
}

void TakenAttackRule::Describe(Engine::TypeBuilder<TakenAttackRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &TakenAttackRule::affectsTarget)
        .Field("filterByModifiers", &TakenAttackRule::filterByModifiers)
        .Field("validModifierTypes", &TakenAttackRule::validModifierTypes)
        .Field("validateDeathDamage", &TakenAttackRule::validateDeathDamage)
        .Field("validateNonDeathDamage", &TakenAttackRule::validateNonDeathDamage);
}

bool TakenAttackRule::IsValid() const {
    const LastAttack last = GetLastAttack();
    if (!Counts(last.lethal, validateDeathDamage, validateNonDeathDamage) || !last.taken ||
        attacksTaken == lastCheckedAttack) {
        return false;
    }
    // Marked before the filter, so an attack of the wrong kind is used up too, while one refused
    // for its lethality is not. Attacks between two asks count as one: if the count goes from 1 to
    // 3, the first ask looks at the last attack and moves the mark to 3, and the next ask is
    // false.
    lastCheckedAttack = attacksTaken;
    return !filterByModifiers || LastAttackMatches();
}

void TakenDamageRule::Created() {
    // The count and the mark both start at 0, so an attack from before the rule was made is not
    // valid, although the target still holds it.
    affectsTarget->OnAttackReceived.Add(this, [this](bool, const Toolkit::PostAttack&) { ++attacksTaken; });
}

TakenAttackRule::LastAttack TakenDamageRule::GetLastAttack() const {
    const auto& [lethal, tick] = affectsTarget->LastAttackTaken();
    return {.taken = tick.has_value(), .lethal = lethal};
}

bool TakenDamageRule::LastAttackMatches() const {
    // Reads the tick unchecked: IsValid calls this only once `taken` was true.
    return Contains(validModifierTypes, affectsTarget->LastAttackTaken().second->type);
}

void TakenInitialDamageRule::Created() {
    affectsTarget->OnInitialAttackReceived.Add(this, [this](bool, const Toolkit::InitialAttack&) { ++attacksTaken; });
}

TakenAttackRule::LastAttack TakenInitialDamageRule::GetLastAttack() const {
    const auto& [lethal, hit] = affectsTarget->LastInitialAttackTaken();
    return {.taken = hit.has_value(), .lethal = lethal};
}

bool TakenInitialDamageRule::LastAttackMatches() const {
    const auto& hit = affectsTarget->LastInitialAttackTaken().second;
    // With a list of A and B, a hit of A alone passes loosely but not strictly, a hit of A and B
    // passes both ways, and a hit of A and C fails both.
    return AllAmong(hit->types, validModifierTypes) &&
           (!useStrictModifiersMatching || AllAmong(validModifierTypes, hit->types));
}

}  // namespace Kestrova::Vortane::Game
