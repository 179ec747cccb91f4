/*
 * Checks the data side of attacks, with no world or receiver involved: a setup is a reusable
 * recipe, and every CreateAttack call copies its kinds and asks each listed creator for a new
 * modifier. Changing one attack must therefore touch neither the setup nor another attack made
 * from it. The second test covers what the modifiers themselves answer, their affect type and
 * their tick.
 */
#include "toolkit/damage/attack.h"

#include <gtest/gtest.h>

namespace Kestrova::Vortane::Toolkit {
namespace {

using Kind = AttackModifierType;

TEST(AttackSetups, MakeIndependentAttacksWithAFreshModifierPerCreator) {
    // An untouched setup already makes a valid attack of 20 damage, without kinds or modifiers.
    const AttackSetup plain;
    const Attack blank = plain.CreateAttack({1.0F, 2.0F, 3.0F}, {0.0F, 0.0F, 1.0F});
    ASSERT_TRUE(blank.initialAttack);
    EXPECT_EQ(blank.initialAttack->damage, 20);
    EXPECT_TRUE(blank.initialAttack->types.empty());
    EXPECT_EQ(blank.initialAttack->point, Engine::Vector3(1.0F, 2.0F, 3.0F));
    EXPECT_EQ(blank.initialAttack->direction, Engine::Vector3(0.0F, 0.0F, 1.0F));
    EXPECT_TRUE(blank.GetModifiers().empty());

    AttackSetup setup;
    setup.initialDamage = 35;
    setup.initialAttackModifiers = {Kind::Burning, Kind::Pushing};
    const auto burning = std::make_shared<BurningModifierCreator>();
    setup.attackModifiers = {burning, burning, std::make_shared<ElectricModifierCreator>()};
    Attack first = setup.CreateAttack({}, {});
    const Attack second = setup.CreateAttack({}, {});

    first.initialAttack->types.push_back(Kind::Weapon);
    // Clears a returned copy only: the attack still lists all three kinds on the next line,
    // including the one just pushed.
    first.initialAttack->GetModifierTypes().clear();
    EXPECT_EQ(first.initialAttack->GetModifierTypes(), (std::vector{Kind::Burning, Kind::Pushing, Kind::Weapon}));
    EXPECT_EQ(second.initialAttack->types, (std::vector{Kind::Burning, Kind::Pushing}));
    EXPECT_EQ(setup.initialAttackModifiers, (std::vector{Kind::Burning, Kind::Pushing}));

    const auto& modifiers = first.GetModifiers();
    ASSERT_EQ(modifiers.size(), 3U);
    EXPECT_NE(modifiers[0].modifier, modifiers[1].modifier) << "One modifier per entry, even of one creator.";
    EXPECT_NE(modifiers[0].modifier, second.GetModifiers()[0].modifier) << "And per attack.";
    // The stored type is that of the concrete modifier, although the pointer beside it is to the
    // base class.
    EXPECT_EQ(modifiers[0].type, std::type_index(typeid(BurningAttack)));
    EXPECT_EQ(modifiers[2].type, std::type_index(typeid(ElectricAttack)));
    const auto& shock = dynamic_cast<const ElectricAttack&>(*modifiers[2].modifier);
    EXPECT_EQ(shock.GetOverallDuration(), 2.0F);
    EXPECT_EQ(shock.GetTicksFrequency(), 3.0F);
    EXPECT_EQ(shock.GetTick(), (AttackTick{1, Kind::Electric}));

    // A missing creator makes the whole call throw instead of being passed over. It comes last
    // because the setup cannot make attacks afterwards.
    setup.attackModifiers.push_back(nullptr);
    EXPECT_THROW(setup.CreateAttack({}, {}), Engine::Error);
}

TEST(AttackModifiers, TickWithTheirKindAndRoundFractionalDamageUp) {
    struct Case {
        std::shared_ptr<const AttackModifier> modifier;
        ModifierAffectType affect;
        AttackTick tick;
    };
    const std::vector<Case> cases = {
        {std::make_shared<BaseAttack>(7), ModifierAffectType::SingleTick, {7, Kind::Base}},
        {std::make_shared<BurningAttack>(5, 5.0F, 1.0F), ModifierAffectType::Ticking, {5, Kind::Burning}},
        {std::make_shared<FreezingAttack>(4, 5.0F, 1.0F), ModifierAffectType::Ticking, {4, Kind::Freezing}},
        {std::make_shared<ElectricAttack>(1.2F, 2.0F, 3.0F), ModifierAffectType::Ticking, {2, Kind::Electric}},
        {std::make_shared<ElectricAttack>(1.0F, 2.0F, 3.0F), ModifierAffectType::Ticking, {1, Kind::Electric}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.tick.type));
        EXPECT_EQ(c.modifier->GetAffectType(), c.affect);
        if (const auto* single = dynamic_cast<const SingleTickAttackModifier*>(c.modifier.get())) {
            EXPECT_EQ(single->GetTick(), c.tick);
        } else {
            // Casting to a reference throws if the modifier is neither of the two families, so a
            // case of another kind cannot pass unnoticed.
            EXPECT_EQ(dynamic_cast<const TickingAttackModifier&>(*c.modifier).GetTick(), c.tick);
        }
    }
    const PostAttack post{12, Kind::Freezing};
    EXPECT_EQ(post.GetDealtDamage(), 12);
    EXPECT_EQ(post.GetModifierTypes(), (std::vector{Kind::Freezing}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
