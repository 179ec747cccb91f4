/*
 * Follows a hit from its modifier kinds to the effect state it starts, and to the death and damage
 * rules that look at it. The first tests check table rows and sink lists without a world. The
 * starter tests then send hits through the enemy's target: a hit picks a table by whether it
 * kills, the row found there names a state, and the state is queued unless a sink or a forbidden
 * pair refuses it. The rule tests ask IsValid() repeatedly, since a positive answer uses up the
 * hit.
 */
#include "game/enemies/effects/effects_starter.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "game/enemies/effects/effect_rules.h"

namespace Kestrova::Vortane::Game::Testing {
namespace {

using Kind = Toolkit::AttackModifierType;
using Operator = AttackMapping::MappingOperator;

AttackMapping Row(std::string id, Operator matching, std::vector<Kind> modifiers) {
    AttackMapping row;
    row.mapping = std::move(id);
    row.typesMatchOperator = matching;
    row.validModifiers = std::move(modifiers);
    return row;
}

Toolkit::InitialAttack AttackOf(std::vector<Kind> types) {
    Toolkit::InitialAttack attack;
    attack.types = std::move(types);
    return attack;
}

// AllAttackModifiersValid wants each kind of the attack to be in the row, so a Freezing attack
// fits a Base and Freezing row. UseAllValidModifiers asks the reverse, each kind of the row in the
// attack, so the same pair fails and extra kinds do no harm. FullMatch accepts the attack whatever
// its kinds.
TEST(AttackMappings, ARowDemandsWhatItsOperatorSays) {
    struct Case {
        Operator matching;
        std::vector<Kind> row;
        std::vector<Kind> attack;
        bool valid;
    };
    // The empty rows show the two operators parting: under AllAttackModifiersValid an empty row
    // takes just an empty attack, while under UseAllValidModifiers it demands nothing and takes a
    // Base and Weapon attack.
    const std::vector<Case> cases = {
        {Operator::AllAttackModifiersValid, {Kind::Base, Kind::Freezing}, {Kind::Freezing}, true},
        {Operator::AllAttackModifiersValid, {Kind::Base, Kind::Freezing}, {Kind::Base, Kind::Freezing}, true},
        {Operator::AllAttackModifiersValid, {Kind::Base, Kind::Freezing}, {Kind::Base, Kind::Burning}, false},
        {Operator::UseAllValidModifiers,
         {Kind::Base, Kind::Freezing},
         {Kind::Base, Kind::Freezing, Kind::Burning},
         true},
        {Operator::UseAllValidModifiers, {Kind::Base, Kind::Freezing}, {Kind::Freezing}, false},
        {Operator::AllAttackModifiersValid, {}, {}, true},
        {Operator::AllAttackModifiersValid, {}, {Kind::Base}, false},
        {Operator::UseAllValidModifiers, {}, {Kind::Base, Kind::Weapon}, true},
        {Operator::FullMatch, {Kind::Burning}, {Kind::Freezing}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Row("X", c.matching, c.row).CheckIfValidFor(AttackOf(c.attack)), c.valid) << "case " << i;
    }
}

TEST(AttackMappings, TheLastValidRowOfATableWinsSoAFullMatchFirstIsItsFallBack) {
    // A Base and Burning attack fits both rows and ends with Y, the later one. A Base attack fits
    // X alone. Put the other way round, X would hide Y for good.
    const std::vector<AttackMapping> table = {Row("X", Operator::FullMatch, {}),
                                              Row("Y", Operator::UseAllValidModifiers, {Kind::Burning})};
    std::string id = "unchanged";
    EXPECT_TRUE(EnemyEffectMachineSettings::SearchForMappingWithin(table, AttackOf({Kind::Base, Kind::Burning}), id));
    EXPECT_EQ(id, "Y");
    EXPECT_TRUE(EnemyEffectMachineSettings::SearchForMappingWithin(table, AttackOf({Kind::Base}), id));
    EXPECT_EQ(id, "X");
    id = "unchanged";
    // Leaving out the first row removes the fall-back, so the search fails and must not touch the
    // caller's id.
    EXPECT_FALSE(EnemyEffectMachineSettings::SearchForMappingWithin(std::span(table).subspan(1), AttackOf({}), id));
    EXPECT_EQ(id, "unchanged");
}

TEST(AttackMappings, FillingTheSinksPutsEveryLethalStateFirstWithoutRepeats) {
    EnemyEffectMachineSettings settings;
    settings.sinkStates = {"Stone", "Dissolve"};
    settings.lethalAttackToEffectMapping = {Row("Dissolve", Operator::FullMatch, {}),
                                            Row("Shatter", Operator::UseAllValidModifiers, {Kind::Freezing}),
                                            Row("Dissolve", Operator::UseAllValidModifiers, {Kind::Burning})};
    settings.FillSinkStates();
    // The lethal ids come first in row order, each once, and the sinks listed before follow unless
    // they are already there: Dissolve, Shatter, then Stone.
    EXPECT_EQ(settings.sinkStates, (std::vector<std::string>{"Dissolve", "Shatter", "Stone"}));
}

class EffectsStarters : public ::testing::Test, public EffectsFixture {
protected:
    EffectsStarters() {
        // Each table opens with a FullMatch row, so a hit without a special kind still gets a
        // state: Flinch when the enemy survives and Dissolve when it dies.
        settings->nonLethalAttackToEffectMapping = {Row("Flinch", Operator::FullMatch, {}),
                                                    Row("Burn", Operator::UseAllValidModifiers, {Kind::Burning}),
                                                    Row("Web", Operator::UseAllValidModifiers, {Kind::Stunning})};
        settings->lethalAttackToEffectMapping = {Row("Dissolve", Operator::FullMatch, {}),
                                                 Row("Ashes", Operator::UseAllValidModifiers, {Kind::Burning})};
        settings->sinkStates = {"Dissolve", "Ashes"};
        // A pair reads from, then to: Web may follow neither itself nor Burn, while Burn may still
        // follow Web.
        settings->forbiddenFromToTransitions = {{"Web", "Web"}, {"Burn", "Web"}};
        for (const char* id : {"Flinch", "Burn", "Web", "Dissolve", "Ashes"}) {
            // Busy effects keep the machine from queuing Default by itself, so what Queued() shows
            // comes from the test's own hits and fires.
            MakeEffect(id).staysBusy = true;
        }
        Start();
    }
};

TEST_F(EffectsStarters, EveryTakenHitQueuesTheStateOfItsTableAndTheMachineSwitchesAtItsNextFrame) {
    Hit(10, {Kind::Base});
    EXPECT_EQ(Queued(), "Flinch");
    Hit(10, {Kind::Base, Kind::Burning});
    EXPECT_EQ(Queued(), "Burn") << "the last hit queued wins";
    EXPECT_EQ(Current(), "Default");
    app.Frames();
    EXPECT_EQ(Current(), "Burn");

    // The two hits before took 20 of the 100 health, so 80 is exactly enough to kill.
    Hit(80, {Kind::Base});
    EXPECT_EQ(Queued(), "Dissolve") << "a lethal hit reads the lethal table";
    Hit(10, {Kind::Base});
    EXPECT_EQ(Queued(), "Dissolve") << "a hit on the dead is not taken";
    app.Frames();
    EXPECT_EQ(Current(), "Dissolve");
    target.SingleAffectWith({5, Kind::Burning});
    EXPECT_EQ(Queued(), "none") << "damage ticks start no effect";
}

// The first hit leaves 50 health and queues Burn. The second brings it to zero and replaces Burn
// with Ashes before the machine's frame, so Burn is never entered.
TEST_F(EffectsStarters, ANonLethalAndALethalHitInOneFrameQueueTheDeath) {
    Hit(50, {Kind::Base, Kind::Burning});
    Hit(50, {Kind::Base, Kind::Burning});
    EXPECT_EQ(Queued(), "Ashes");
    app.Frames();
    EXPECT_EQ(journal, (Journal{"enter Ashes"}));
}

TEST_F(EffectsStarters, NoHitLeavesASinkButAnUnsafeFireDoes) {
    starter.TryFireEffectState("Dissolve", false);
    app.Frames();
    Hit(10, {Kind::Base});
    // This hit brings the damage to 100 and would pick Ashes from the lethal table. The sink
    // refuses it all the same, so a death that has begun is not replaced by another.
    Hit(90, {Kind::Base, Kind::Burning});
    EXPECT_EQ(Queued(), "none");
    starter.TryFireEffectState("Flinch", false);
    EXPECT_EQ(Queued(), "none");
    // The last argument set to true passes over the sink check that stopped the same call just
    // before.
    starter.TryFireEffectState("Flinch", true);
    EXPECT_EQ(Queued(), "Flinch");
    starter.TryFireEffectState("Unknown", true);
    EXPECT_EQ(Queued(), "Flinch") << "an id without a state does nothing";
}

TEST_F(EffectsStarters, AForbiddenPairRefusesFromTheCurrentStateAndFromTheQueuedOne) {
    Hit(10, {Kind::Stunning});
    app.Frames();
    EXPECT_EQ(Current(), "Web");
    Hit(10, {Kind::Stunning});
    EXPECT_EQ(Queued(), "none") << "web may not follow itself";

    // Five hits of 10 in this test leave the enemy alive, so they all read the non-lethal table.
    // This one moves it from Web to Flinch, from which both Burn and Web are allowed.
    Hit(10, {Kind::Base});
    app.Frames();
    Hit(10, {Kind::Burning});
    EXPECT_EQ(Queued(), "Burn");
    Hit(10, {Kind::Stunning});
    EXPECT_EQ(Queued(), "Burn") << "allowed from the current Flinch, refused from the queued Burn";
}

TEST_F(EffectsStarters, TheFirstStateOfAnIdIsFiredAndAddedOnesGoUnderTheRunTimeParent) {
    // The parent is moved off the origin so that a shift of the state's position on being attached
    // would show.
    runtimeStates.GetTransform().SetPosition({2.0F, 0.0F, 0.0F});
    Engine::Object& loose = Engine::CreateObject("WeaponDeath");
    loose.GetTransform().SetPosition({1.0F, 1.0F, 1.0F});
    auto& added = loose.AddComponent<ScriptedEffect>();
    added.SetId("Dissolve");
    // This effect is not made by MakeEffect(), so the journal must be set by hand: Enter() writes
    // through the pointer without a check.
    added.journal = &journal;
    starter.AddEffect(added);
    EXPECT_EQ(&loose.GetTransform().GetParent()->GetObject(), &runtimeStates);
    EXPECT_EQ(loose.GetTransform().GetPosition(), Engine::Vector3(1.0F, 1.0F, 1.0F));
    EXPECT_EQ(starter.GetAvailableEffects().back(), Engine::Ref<EntityEffectsState>(added));

    Hit(100, {Kind::Base});
    app.Frames();
    EXPECT_EQ(journal, (Journal{"enter Dissolve"}));
    // Both states carry the id Dissolve and would write the same journal line, so comparing
    // addresses is what tells them apart.
    EXPECT_NE(machine.CurrentActiveState(), &added) << "the template's state comes first";
}

class DeathRules : public ::testing::Test, public EffectsFixture {
protected:
    // Rules are added to the enemy while it is still hidden and get their target at once, so a
    // test makes its rules first and then calls Start().
    template <class R>
    R& MakeRule() {
        R& rule = enemy.AddComponent<R>();
        rule.affectsTarget = target;
        return rule;
    }
};

TEST_F(DeathRules, ADeathRuleIsValidOncePerLethalHitOfItsKinds) {
    auto& burning = MakeRule<InitialAttackDeathRule>();
    burning.validModifierTypes = {Kind::Base, Kind::Burning};
    auto& anyTick = MakeRule<PostAttackDeathRule>();
    // With the filter off this rule would take a tick of any kind, yet it stays invalid below
    // because the enemy is killed by a hit and not by a tick.
    anyTick.filterByModifiers = false;
    Start();
    EXPECT_FALSE(burning.IsValid()) << "no hit yet";
    Hit(30, {Kind::Burning});
    EXPECT_FALSE(burning.IsValid()) << "not lethal";
    Hit(100, {Kind::Base, Kind::Burning});
    EXPECT_TRUE(burning.IsValid());
    EXPECT_FALSE(burning.IsValid()) << "the flag is taken";
    EXPECT_FALSE(anyTick.IsValid());

    // The enemy is dead and takes no more hits, so the flag is raised by hand. The last hit's
    // kinds, Base and Burning, still stand and do not fit a rule for Freezing.
    target.InitialAttackDeathTrigger = true;
    burning.validModifierTypes = {Kind::Freezing};
    EXPECT_FALSE(burning.IsValid());
    EXPECT_TRUE(target.InitialAttackDeathTrigger) << "a hit of other kinds leaves the flag";
}

TEST_F(DeathRules, ALethalTickMakesThePostAttackRuleValidOnce) {
    auto& frost = MakeRule<PostAttackDeathRule>();
    frost.validModifierTypes = {Kind::Freezing};
    Start();
    Hit(95, {Kind::Base});
    // The hit leaves 5 health, so this tick is the lethal blow and the post-attack rule answers
    // for it.
    target.SingleAffectWith({5, Kind::Freezing});
    EXPECT_TRUE(frost.IsValid());
    EXPECT_FALSE(frost.IsValid());
}

TEST_F(DeathRules, DamageRulesAreValidAtMostOnceForEachHitEvenForAlikeOnes) {
    auto& ticks = MakeRule<TakenDamageRule>();
    ticks.validModifierTypes = {Kind::Burning};
    auto& hits = MakeRule<TakenInitialDamageRule>();
    hits.validModifierTypes = {Kind::Base, Kind::Burning};
    auto& strict = MakeRule<TakenInitialDamageRule>();
    strict.validModifierTypes = {Kind::Base, Kind::Burning};
    strict.useStrictModifiersMatching = true;
    Start();
    EXPECT_FALSE(ticks.IsValid());
    EXPECT_FALSE(hits.IsValid());

    target.SingleAffectWith({5, Kind::Burning});
    EXPECT_TRUE(ticks.IsValid());
    EXPECT_FALSE(ticks.IsValid());
    // Same damage and same kind as the tick before: a rule that spotted new damage by comparing
    // values would miss this one.
    target.SingleAffectWith({5, Kind::Burning});
    EXPECT_TRUE(ticks.IsValid()) << "a second tick like the first is another tick";
    target.SingleAffectWith({5, Kind::Freezing});
    EXPECT_FALSE(ticks.IsValid());

    Hit(10, {Kind::Burning});
    EXPECT_TRUE(hits.IsValid());
    EXPECT_FALSE(hits.IsValid());
    // Burning alone is enough for the loose rule, which needs one shared kind, while the strict
    // rule also wants Base.
    EXPECT_FALSE(strict.IsValid()) << "strictly, the hit must carry every kind of the rule";
    Hit(10, {Kind::Burning, Kind::Base});
    EXPECT_TRUE(strict.IsValid());
    Hit(200, {Kind::Base});
    EXPECT_FALSE(hits.IsValid()) << "a lethal hit counts only where death damage is validated";
    // Switched on after the refusal to show that a lethal hit turned down by this setting is not
    // used up and can still be counted once.
    hits.validateDeathDamage = true;
    EXPECT_TRUE(hits.IsValid()) << "a hit that did not count was not looked at";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game::Testing
