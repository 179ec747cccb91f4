#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/type_builder.h"
#include "toolkit/damage/attack.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class EntityAffectsTarget;

/// Valid once per lethal attack, and with `filterByModifiers` only for an attack that carries one of
/// `validModifierTypes`: asking it takes the hit receiver's death flag for that kind of attack.
class DeathRule : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<DeathRule>& type);

    bool IsValid() const final;
    /// Clears the receiver's flag when it is set, and tells whether it was.
    bool CheckDeathTrigger() const;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;

protected:
    DeathRule() = default;

    /// Whether the receiver's last attack of this kind carries one of `validModifierTypes`.
    virtual bool LastAttackMatches() const = 0;
    /// The receiver's death flag for this kind of attack.
    virtual bool& DeathTrigger(EntityAffectsTarget& target) const = 0;
};

/// The death rule of initial hits.
class InitialAttackDeathRule final : public DeathRule {
public:
    static void Describe(Engine::TypeBuilder<InitialAttackDeathRule>& type) { type.Base<DeathRule>(); }

private:
    bool LastAttackMatches() const override;
    bool& DeathTrigger(EntityAffectsTarget& target) const override;
};

/// The death rule of damage ticks.
class PostAttackDeathRule final : public DeathRule {
public:
    static void Describe(Engine::TypeBuilder<PostAttackDeathRule>& type) { type.Base<DeathRule>(); }

private:
    bool LastAttackMatches() const override;
    bool& DeathTrigger(EntityAffectsTarget& target) const override;
};

/// Valid at most once for each attack of its kind taken, lethal or not as it is told, and with `filterByModifiers`
/// only for one whose kinds match `validModifierTypes`.
class TakenAttackRule : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<TakenAttackRule>& type);

    bool IsValid() const final;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;
    bool validateDeathDamage = false;
    bool validateNonDeathDamage = true;

protected:
    TakenAttackRule() = default;

    /// Whether the receiver has taken an attack of this kind, and whether the last one was lethal.
    struct LastAttack {
        bool taken = false;
        bool lethal = false;
    };
    virtual LastAttack GetLastAttack() const = 0;
    /// Whether the kinds of the last attack match `validModifierTypes`.
    virtual bool LastAttackMatches() const = 0;

    /// Grows with every attack of this kind from the rule's making on, which tells one attack from the next even
    /// when they are alike.
    int attacksTaken = 0;

private:
    mutable int lastCheckedAttack = 0;
};

/// The rule of damage ticks: a tick matches when its kind is among `validModifierTypes`.
class TakenDamageRule final : public TakenAttackRule {
public:
    static void Describe(Engine::TypeBuilder<TakenDamageRule>& type) { type.Base<TakenAttackRule>(); }

protected:
    void Created() override;

private:
    LastAttack GetLastAttack() const override;
    bool LastAttackMatches() const override;
};

/// The rule of initial hits: a hit matches when its kinds are all among `validModifierTypes` (and, strictly,
/// include all of them).
class TakenInitialDamageRule final : public TakenAttackRule {
public:
    static void Describe(Engine::TypeBuilder<TakenInitialDamageRule>& type) {
        type.Base<TakenAttackRule>().Field("useStrictModifiersMatching",
                                           &TakenInitialDamageRule::useStrictModifiersMatching);
    }

    bool useStrictModifiersMatching = false;

protected:
    void Created() override;

private:
    LastAttack GetLastAttack() const override;
    bool LastAttackMatches() const override;
};

}  // namespace Kestrova::Vortane::Game
