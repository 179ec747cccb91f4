#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/effects/pair.h"
#include "game/enemies/effects/serialized_registry.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

class EffectsMachine;
class EntityAffectsTarget;
class EntityEffectsState;

/// One row of a hit table: the effect state it selects, and the modifier types of the attacks it fits.
struct AttackMapping {
    /// Two demands, one bit each: 1, every one of the row's modifiers is among the attack's; 2, every one of the
    /// attack's modifiers is among the row's. FullMatch demands neither, so it fits every attack.
    enum class MappingOperator : std::uint8_t {
        UseAllValidModifiers = 1,
        AllAttackModifiersValid = 2,
        FullMatch = 0,
    };

    static void Describe(Engine::TypeBuilder<AttackMapping>& type);

    const std::string& Mapping() const { return mapping; }
    bool CheckIfValidFor(const Toolkit::IAttackInfo& attackInfo) const;

    std::string mapping;
    MappingOperator typesMatchOperator = MappingOperator::AllAttackModifiersValid;
    std::vector<Toolkit::AttackModifierType> validModifiers;
};

/// An enemy's hit tables and the changes of effect that hits may not make:
/// `{"type": "EnemyEffectMachineSettings", "sinkStates": ["DissolveDeath"],
///   "lethalAttackToEffectMapping": [{"mapping": "DissolveDeath", "typesMatchOperator": "FullMatch"}]}`.
class EnemyEffectMachineSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<EnemyEffectMachineSettings>& type);

    /// The id of the last row valid for the attack; false, with the id left as it was, when none is.
    static bool SearchForMappingWithin(std::span<const AttackMapping> mappings, const Toolkit::IAttackInfo& attackInfo,
                                       std::string& effectStateId);
    bool CheckResultingEffect(const Toolkit::IAttackInfo& attackInfo, std::string& effectStateId) const {
        return SearchForMappingWithin(nonLethalAttackToEffectMapping, attackInfo, effectStateId);
    }
    bool CheckResultingDeathEffect(const Toolkit::IAttackInfo& attackInfo, std::string& effectStateId) const {
        return SearchForMappingWithin(lethalAttackToEffectMapping, attackInfo, effectStateId);
    }
    /// Whether a hit may change the effect from one state to another: never out of a sink, never along a
    /// forbidden pair. The state to alone is never looked at.
    bool CheckTransitionAllowance(const std::string& fromStateId, const std::string& toStateId) const;
    /// Makes every state that a lethal row selects a sink, ahead of the sinks already listed, without repeats.
    void FillSinkStates();

    std::vector<Pair<std::string>> forbiddenFromToTransitions;
    /// States with no ways out of them.
    std::vector<std::string> sinkStates;
    std::vector<AttackMapping> nonLethalAttackToEffectMapping;
    std::vector<AttackMapping> lethalAttackToEffectMapping;
};

/// The effect-state ids that the designers choose from. Nothing reads it while the game runs.
class EffectTypesRegistry final : public SerializedRegistry<std::string> {
public:
    static void Describe(Engine::TypeBuilder<EffectTypesRegistry>& type) { DescribeBase(type); }
};

/// Decides which effect state a hit starts: every initial hit that the enemy's health took is looked up in the
/// lethal or the non-lethal table, checked against the allowance, and the state is queued in the effects machine.
/// It also keeps the states that the enemy can play, the template's first, then those added while it lives.
class EnemyEffectsStarter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyEffectsStarter>& type);

    /// Appends the state to the available ones and moves it under `runtimeStateParent`, keeping its world place.
    void AddEffect(EntityEffectsState& effect);
    /// Queues the first available state with that id, after the allowance from the queued state (or the current
    /// one when nothing is queued) unless `fireUnsafe`. An unknown id or a refused change does nothing.
    void TryFireEffectState(const std::string& effectStateId, bool fireUnsafe);

    void RouteInitialAttack(bool isDeath, const Toolkit::InitialAttack& attack);
    /// Later damage ticks change the health only and start no effect.
    void RoutePostAttack(bool isDeath, const Toolkit::PostAttack& attack);

    const std::vector<Engine::Ref<EntityEffectsState>>& GetAvailableEffects() const { return availableEffects; }

    Engine::Ref<EntityAffectsTarget> affectsTarget;
    Engine::Ref<EffectsMachine> effectsMachine;
    std::vector<Engine::Ref<EntityEffectsState>> availableEffects;
    std::shared_ptr<const EnemyEffectMachineSettings> settings;
    Engine::Ref<Engine::Transform> runtimeStateParent;

protected:
    void Created() override;

private:
    void Handle(std::span<const AttackMapping> table, const Toolkit::InitialAttack& attack);
};

}  // namespace Kestrova::Vortane::Game
