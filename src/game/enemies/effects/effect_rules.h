#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/type_builder.h"
#include "toolkit/damage/attack.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class EntityAffectsTarget;

/// Valid once per lethal initial hit, and with `filterByModifiers` only for a hit that carries one of
/// `validModifierTypes`: asking it takes the hit receiver's death flag.
class InitialAttackDeathRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<InitialAttackDeathRule>& type);

    bool IsValid() const override;
    /// Clears the receiver's flag when it is set, and tells whether it was.
    bool CheckDeathTrigger() const;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;
};

/// The same for a lethal damage tick.
class PostAttackDeathRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<PostAttackDeathRule>& type);

    bool IsValid() const override;
    bool CheckDeathTrigger() const;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;
};

/// Valid at most once for each damage tick taken, lethal or not as it is told, of the kinds it is given.
class TakenDamageRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<TakenDamageRule>& type);

    bool IsValid() const override;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;
    bool validateDeathDamage = false;
    bool validateNonDeathDamage = true;

protected:
    /// Counts the ticks from here on, which tells one tick from the next even when they are alike.
    void Created() override;

private:
    int ticksTaken = 0;
    mutable int lastCheckedAttack = 0;
};

/// Valid at most once for each initial hit taken, lethal or not as it is told, whose kinds are all among
/// `validModifierTypes` (and, strictly, include all of them).
class TakenInitialDamageRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<TakenInitialDamageRule>& type);

    bool IsValid() const override;

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    bool filterByModifiers = true;
    bool useStrictModifiersMatching = false;
    std::vector<Toolkit::AttackModifierType> validModifierTypes;
    bool validateDeathDamage = false;
    bool validateNonDeathDamage = true;

protected:
    void Created() override;

private:
    int hitsTaken = 0;
    mutable int lastCheckedAttack = 0;
};

}  // namespace Kestrova::Vortane::Game
