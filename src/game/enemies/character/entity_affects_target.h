#pragma once

#include <optional>
#include <utility>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/damage_handler.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

/// The enemy's side of the damage contract: it hands each hit's damage to the enemy's health and, when the health
/// took it, records the hit with whether it killed, raises the one-shot death flag the effect rules consume, and
/// tells its listeners. A hit the health refuses (dead already, no damage) leaves no trace.
class EntityAffectsTarget final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<EntityAffectsTarget>& type);

    /// Raised for every taken initial hit, with whether it killed.
    Engine::Event<bool, const Toolkit::InitialAttack&> OnInitialAttackReceived;
    /// Raised for every taken damage tick, with whether it killed.
    Engine::Event<bool, const Toolkit::PostAttack&> OnAttackReceived;

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    /// Raises the availability event when the value changes.
    void SetActiveTarget(bool value);

    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick tick) override;
    /// The tick alone counts; the resolver is not asked.
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& resolver) override;

    /// The last taken initial hit and whether it killed; empty until one is taken.
    const std::pair<bool, std::optional<Toolkit::InitialAttack>>& LastInitialAttackTaken() const {
        return lastInitialAttackTaken;
    }
    const std::pair<bool, std::optional<Toolkit::PostAttack>>& LastAttackTaken() const { return lastAttackTaken; }

    /// Set by a lethal initial hit; cleared by the rule that acts on it.
    bool InitialAttackDeathTrigger = false;
    /// Set by a lethal damage tick.
    bool PostAttackDeathTrigger = false;

    Engine::Ref<DamageHandler> damageHandler;

private:
    /// Hands the damage to the health; empty when it was refused, else whether it killed. Throws without a health.
    std::optional<bool> Take(int damage);

    Engine::Event<bool> availabilityChanged;
    bool isActiveTarget = false;
    std::pair<bool, std::optional<Toolkit::InitialAttack>> lastInitialAttackTaken{false, std::nullopt};
    std::pair<bool, std::optional<Toolkit::PostAttack>> lastAttackTaken{false, std::nullopt};
};

}  // namespace Kestrova::Vortane::Game
