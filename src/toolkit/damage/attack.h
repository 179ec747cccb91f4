#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/math.h"

namespace Kestrova::Vortane::Toolkit {

/// The kinds of an attack, which the game reads to choose its targets' hit and death effects.
enum class AttackModifierType {
    Base = 0,
    Pushing = 1,
    Stunning = 2,
    Electric = 3,
    Freezing = 4,
    Burning = 5,
    Fracturing = 6,
    Explosion = 7,
    Weapon = 8,
};

/// How a modifier deals its damage, and so which resolver serves it.
enum class ModifierAffectType { SingleTick = 0, Ticking = 1, Continuous = 2 };

/// One piece of damage dealt after the first blow.
struct AttackTick {
    int damage = 0;
    AttackModifierType type = AttackModifierType::Base;

    bool operator==(const AttackTick&) const = default;
};

/// What the game's effect mappings read of an attack record.
class IAttackInfo {
public:
    virtual ~IAttackInfo() = default;

    virtual int GetDealtDamage() const = 0;
    /// A new list on every call.
    virtual std::vector<AttackModifierType> GetModifierTypes() const = 0;
};

/// The first blow of an attack: its damage, its kinds, and where and in which direction it struck. Its holder may
/// change it.
struct InitialAttack final : IAttackInfo {
    std::vector<AttackModifierType> types;
    int damage = 0;
    /// The direction of the blow, into the surface struck.
    Engine::Vector3 direction{0.0F};
    /// Where it landed, in world space.
    Engine::Vector3 point{0.0F};

    int GetDealtDamage() const override { return damage; }
    std::vector<AttackModifierType> GetModifierTypes() const override { return types; }
};

/// A later damage tick that a target took, of one kind.
struct PostAttack final : IAttackInfo {
    PostAttack(int damage, AttackModifierType type) : damage(damage), type(type) {}

    int damage = 0;
    AttackModifierType type = AttackModifierType::Base;

    int GetDealtDamage() const override { return damage; }
    std::vector<AttackModifierType> GetModifierTypes() const override { return {type}; }
};

/// Damage that an attack deals after its first blow.
class AttackModifier {
public:
    virtual ~AttackModifier() = default;

    virtual AttackModifierType GetType() const = 0;
    virtual ModifierAffectType GetAffectType() const = 0;
};

/// Deals one tick.
class SingleTickAttackModifier : public AttackModifier {
public:
    ModifierAffectType GetAffectType() const final { return ModifierAffectType::SingleTick; }
    virtual AttackTick GetTick() const = 0;
};

/// Deals ticks at a frequency for a while.
class TickingAttackModifier : public AttackModifier {
public:
    ModifierAffectType GetAffectType() const final { return ModifierAffectType::Ticking; }
    /// Seconds.
    virtual float GetOverallDuration() const = 0;
    /// Ticks per second.
    virtual float GetTicksFrequency() const = 0;
    virtual AttackTick GetTick() const = 0;
};

/// Deals damage at every update for a while, by the time since the last one.
class ContinuousAttackModifier : public AttackModifier {
public:
    ModifierAffectType GetAffectType() const final { return ModifierAffectType::Continuous; }
    /// Seconds.
    virtual float GetOverallDuration() const = 0;
    virtual AttackTick GetTick(float secondsSinceLastTick) const = 0;
};

/// Damage dealt once, on the first update.
class BaseAttack final : public SingleTickAttackModifier {
public:
    explicit BaseAttack(int instantDamage) : instantDamage(instantDamage) {}

    AttackModifierType GetType() const override { return AttackModifierType::Base; }
    AttackTick GetTick() const override { return {instantDamage, GetType()}; }
    int GetInstantDamage() const { return instantDamage; }

private:
    int instantDamage;
};

/// The ticking modifiers differ in their kind and in whether their tick damage is whole; a fractional one is rounded
/// up when it is dealt.
template <AttackModifierType Kind, class Damage>
class TickingModifierOf : public TickingAttackModifier {
public:
    TickingModifierOf(Damage tickDamage, float overallDuration, float ticksFrequency)
        : tickDamage(tickDamage), overallDuration(overallDuration), ticksFrequency(ticksFrequency) {}

    AttackModifierType GetType() const override { return Kind; }
    float GetOverallDuration() const override { return overallDuration; }
    float GetTicksFrequency() const override { return ticksFrequency; }
    AttackTick GetTick() const override {
        if constexpr (std::is_floating_point_v<Damage>) {
            return {static_cast<int>(std::ceil(tickDamage)), GetType()};
        } else {
            return {tickDamage, GetType()};
        }
    }
    Damage GetTickDamage() const { return tickDamage; }

private:
    Damage tickDamage;
    float overallDuration;
    float ticksFrequency;
};

class BurningAttack final : public TickingModifierOf<AttackModifierType::Burning, int> {
public:
    using TickingModifierOf::TickingModifierOf;
};

class FreezingAttack final : public TickingModifierOf<AttackModifierType::Freezing, int> {
public:
    using TickingModifierOf::TickingModifierOf;
};

class ElectricAttack final : public TickingModifierOf<AttackModifierType::Electric, float> {
public:
    using TickingModifierOf::TickingModifierOf;
};

/// A settings asset that makes a fresh modifier for every attack.
class AttackModifierCreator : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AttackModifierCreator>& type) { (void)type; }

    virtual std::shared_ptr<const AttackModifier> CreateModifier() const = 0;
};

/// The creators of ticking modifiers: damage per tick for a duration at a frequency.
class TickingModifierCreator : public AttackModifierCreator {
public:
    static void Describe(Engine::TypeBuilder<TickingModifierCreator>& type) {
        type.Base<AttackModifierCreator>()
            .Field("affectDuration", &TickingModifierCreator::affectDuration)
            .Field("tickDamage", &TickingModifierCreator::tickDamage)
            .Field("tickFrequency", &TickingModifierCreator::tickFrequency);
    }

    /// Seconds.
    float affectDuration = 5.0F;
    int tickDamage = 5;
    /// Ticks per second.
    float tickFrequency = 1.0F;
};

class BurningModifierCreator final : public TickingModifierCreator {
public:
    static void Describe(Engine::TypeBuilder<BurningModifierCreator>& type) { type.Base<TickingModifierCreator>(); }

    std::shared_ptr<const AttackModifier> CreateModifier() const override {
        return std::make_shared<BurningAttack>(tickDamage, affectDuration, tickFrequency);
    }
};

class FreezingModifierCreator final : public TickingModifierCreator {
public:
    static void Describe(Engine::TypeBuilder<FreezingModifierCreator>& type) { type.Base<TickingModifierCreator>(); }

    std::shared_ptr<const AttackModifier> CreateModifier() const override {
        return std::make_shared<FreezingAttack>(tickDamage, affectDuration, tickFrequency);
    }
};

/// Shorter and quicker shocks than the other two.
class ElectricModifierCreator final : public TickingModifierCreator {
public:
    static void Describe(Engine::TypeBuilder<ElectricModifierCreator>& type) { type.Base<TickingModifierCreator>(); }

    ElectricModifierCreator() {
        affectDuration = 2.0F;
        tickDamage = 1;
        tickFrequency = 3.0F;
    }

    std::shared_ptr<const AttackModifier> CreateModifier() const override {
        return std::make_shared<ElectricAttack>(static_cast<float>(tickDamage), affectDuration, tickFrequency);
    }
};

/// One modifier of an attack, with its run-time class, which the game's mappings match.
struct AttackModifierEntry {
    std::shared_ptr<const AttackModifier> modifier;
    std::type_index type;
};

/// What a hit delivers: the first blow, which may be absent, and the modifiers that deal damage later.
class Attack {
public:
    std::optional<InitialAttack> initialAttack;

    void Add(std::shared_ptr<const AttackModifier> modifier);
    const std::vector<AttackModifierEntry>& GetModifiers() const { return modifiers; }

private:
    std::vector<AttackModifierEntry> modifiers;
};

/// What a weapon, an enemy or a level object deals, as its designers set it; each hit asks it for a fresh attack.
struct AttackSetup {
    static void Describe(Engine::TypeBuilder<AttackSetup>& type) {
        type.Field("initialDamage", &AttackSetup::initialDamage)
            .Field("initialAttackModifiers", &AttackSetup::initialAttackModifiers)
            .Field("attackModifiers", &AttackSetup::attackModifiers);
    }

    int initialDamage = 20;
    std::vector<AttackModifierType> initialAttackModifiers;
    /// One modifier is made per entry and per attack.
    std::vector<std::shared_ptr<const AttackModifierCreator>> attackModifiers;

    /// An attack at the hit point, nearly always in the reversed normal of the surface struck. Throws Error for an
    /// empty creator in the list.
    Attack CreateAttack(Engine::Vector3 initialPosition, Engine::Vector3 initialDirection) const;
};

}  // namespace Kestrova::Vortane::Toolkit
