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

bool AllAmong(std::span<const AttackModifierType> part, std::span<const AttackModifierType> whole) {
    return std::ranges::all_of(part, [whole](AttackModifierType type) { return Contains(whole, type); });
}

/// Whether a hit of this lethality counts for a rule.
bool Counts(bool lethal, bool validateDeathDamage, bool validateNonDeathDamage) {
    return lethal ? validateDeathDamage : validateNonDeathDamage;
}

}  // namespace

void InitialAttackDeathRule::Describe(Engine::TypeBuilder<InitialAttackDeathRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &InitialAttackDeathRule::affectsTarget)
        .Field("filterByModifiers", &InitialAttackDeathRule::filterByModifiers)
        .Field("validModifierTypes", &InitialAttackDeathRule::validModifierTypes);
}

bool InitialAttackDeathRule::IsValid() const {
    if (filterByModifiers) {
        const auto& [lethal, hit] = affectsTarget->LastInitialAttackTaken();
        if (!hit || std::ranges::none_of(validModifierTypes,
                                         [&hit](AttackModifierType type) { return Contains(hit->types, type); })) {
            return false;
        }
    }
    return CheckDeathTrigger();
}

bool InitialAttackDeathRule::CheckDeathTrigger() const {
    EntityAffectsTarget& target = *affectsTarget;
    const bool set = target.InitialAttackDeathTrigger;
    target.InitialAttackDeathTrigger = false;
    return set;
}

void PostAttackDeathRule::Describe(Engine::TypeBuilder<PostAttackDeathRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &PostAttackDeathRule::affectsTarget)
        .Field("filterByModifiers", &PostAttackDeathRule::filterByModifiers)
        .Field("validModifierTypes", &PostAttackDeathRule::validModifierTypes);
}

bool PostAttackDeathRule::IsValid() const {
    if (filterByModifiers) {
        const auto& [lethal, tick] = affectsTarget->LastAttackTaken();
        if (!tick || !Contains(validModifierTypes, tick->type)) {
            return false;
        }
    }
    return CheckDeathTrigger();
}

bool PostAttackDeathRule::CheckDeathTrigger() const {
    EntityAffectsTarget& target = *affectsTarget;
    const bool set = target.PostAttackDeathTrigger;
    target.PostAttackDeathTrigger = false;
    return set;
}

void TakenDamageRule::Describe(Engine::TypeBuilder<TakenDamageRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &TakenDamageRule::affectsTarget)
        .Field("filterByModifiers", &TakenDamageRule::filterByModifiers)
        .Field("validModifierTypes", &TakenDamageRule::validModifierTypes)
        .Field("validateDeathDamage", &TakenDamageRule::validateDeathDamage)
        .Field("validateNonDeathDamage", &TakenDamageRule::validateNonDeathDamage);
}

void TakenDamageRule::Created() {
    affectsTarget->OnAttackReceived.Add(this, [this](bool, const Toolkit::PostAttack&) { ++ticksTaken; });
}

bool TakenDamageRule::IsValid() const {
    const auto& [lethal, tick] = affectsTarget->LastAttackTaken();
    if (!Counts(lethal, validateDeathDamage, validateNonDeathDamage) || !tick || ticksTaken == lastCheckedAttack) {
        return false;
    }
    lastCheckedAttack = ticksTaken;
    return !filterByModifiers || Contains(validModifierTypes, tick->type);
}

void TakenInitialDamageRule::Describe(Engine::TypeBuilder<TakenInitialDamageRule>& type) {
    type.Base<Toolkit::Rule>()
        .Field("affectsTarget", &TakenInitialDamageRule::affectsTarget)
        .Field("filterByModifiers", &TakenInitialDamageRule::filterByModifiers)
        .Field("useStrictModifiersMatching", &TakenInitialDamageRule::useStrictModifiersMatching)
        .Field("validModifierTypes", &TakenInitialDamageRule::validModifierTypes)
        .Field("validateDeathDamage", &TakenInitialDamageRule::validateDeathDamage)
        .Field("validateNonDeathDamage", &TakenInitialDamageRule::validateNonDeathDamage);
}

void TakenInitialDamageRule::Created() {
    affectsTarget->OnInitialAttackReceived.Add(this, [this](bool, const Toolkit::InitialAttack&) { ++hitsTaken; });
}

bool TakenInitialDamageRule::IsValid() const {
    const auto& [lethal, hit] = affectsTarget->LastInitialAttackTaken();
    if (!Counts(lethal, validateDeathDamage, validateNonDeathDamage) || !hit || hitsTaken == lastCheckedAttack) {
        return false;
    }
    lastCheckedAttack = hitsTaken;
    if (!filterByModifiers) {
        return true;
    }
    return AllAmong(hit->types, validModifierTypes) &&
           (!useStrictModifiersMatching || AllAmong(validModifierTypes, hit->types));
}

}  // namespace Kestrova::Vortane::Game
