/*
 * Checks how a receiver turns an attack into damage over time: the initial blow goes to the target
 * within the call, while each modifier becomes a resolver that waits for OnResolversUpdate and
 * then sends ticks to the same target. The fixture raises that event by hand and runs no frames,
 * so the seconds passed to Update are the only time the resolvers see. Expected damages are
 * therefore exact lists, one entry per tick in order of arrival. Further tests cover availability,
 * a receiver without a target and the logging dummy.
 */
#include "toolkit/damage/attack_receiver.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Kind = AttackModifierType;
using Engine::Log::Level;

/// Writes down what reaches it.
class RecordingTarget final : public Engine::Component, public IAffectTarget {
public:
    std::vector<InitialAttack> blows;
    std::vector<AttackTick> ticks;
    Engine::Event<bool> availability;

    Engine::Event<bool>& OnAvailabilityChanged() override { return availability; }
    // Starts out unavailable, so the receiver begins inactive and the first `true` raised on
    // `availability` is a real change.
    bool IsActiveTarget() const override { return false; }
    void InitialAffectWith(const InitialAttack& attack) override { blows.push_back(attack); }
    void SingleAffectWith(AttackTick tick) override { ticks.push_back(tick); }
    // Ticks from lasting modifiers and single hits land in one list, which lets the tests compare
    // the order between the two.
    void AffectWith(AttackTick tick, IAffectResolver& /*resolver*/) override { ticks.push_back(tick); }
};

/// Deals its damage by the length of each update, a point per tenth of a second.
class Draining final : public ContinuousAttackModifier {
public:
    AttackModifierType GetType() const override { return Kind::Burning; }
    float GetOverallDuration() const override { return 0.5F; }
    // Adding 0.5 before the cast rounds to the nearest whole point, as the cast alone would cut
    // the fraction off. An update of 0.2 seconds gives 2.0 + 0.5 = 2.5, hence 2 damage.
    AttackTick GetTick(float seconds) const override { return {static_cast<int>(seconds * 10.0F + 0.5F), GetType()}; }
};

/// A modifier of an affect kind that no resolver knows.
class Unknown final : public AttackModifier {
public:
    AttackModifierType GetType() const override { return Kind::Weapon; }
    // The cast makes a value outside the kinds the resolvers serve; the same 7 turns up in the
    // expected error text.
    ModifierAffectType GetAffectType() const override { return static_cast<ModifierAffectType>(7); }
};

class AttackReceivers : public ::testing::Test {
protected:
    void Update(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            receiver.OnResolversUpdate().Raise(seconds);
        }
    }
    std::vector<int> Damages() const {
        std::vector<int> damages;
        for (const AttackTick& tick : target.ticks) {
            damages.push_back(tick.damage);
        }
        return damages;
    }

    Engine::Testing::TestWorld app;
    Engine::Object& enemy = Engine::CreateObject("Enemy");
    // Members are built in the order they are declared, and the target has to be on the object
    // before the receiver: a receiver added without one logs an error right away, as the test with
    // the crate shows.
    RecordingTarget& target = enemy.AddComponent<RecordingTarget>();
    AttackReceiver& receiver = enemy.AddComponent<AttackReceiver>();
};

TEST_F(AttackReceivers, AnAttackFromASetupReachesTheTargetWithItsModifiersAsResolvers) {
    AttackSetup setup;
    setup.initialAttackModifiers = {Kind::Burning};
    const auto burning = std::make_shared<BurningModifierCreator>();
    // The same creator listed twice gives two separate burning resolvers, which do not merge or
    // refresh each other.
    setup.attackModifiers = {burning, burning};
    Attack attack = setup.CreateAttack({0.0F, 1.0F, 0.0F}, {0.0F, 0.0F, -1.0F});
    // A modifier can also be added by hand after the setup has made the attack; it becomes the
    // single-hit resolver counted below.
    attack.Add(std::make_shared<BaseAttack>(3));

    receiver.TryReceiveAttack(attack);
    ASSERT_EQ(target.blows.size(), 1U);
    EXPECT_EQ(target.blows[0].damage, 20);
    EXPECT_EQ(target.blows[0].types, (std::vector{Kind::Burning}));
    EXPECT_EQ(target.blows[0].point, Engine::Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(receiver.CountRunningResolvers(), 2U);
    EXPECT_EQ(receiver.CountSingleHitResolvers(), 1U);
    EXPECT_TRUE(target.ticks.empty()) << "Nothing deals damage until the resolvers are updated.";

    // Five seconds at a tick a second, updated every quarter second: a tick at once and then one a second.
    Update(0.25F, 20);
    // Each burning resolver ticks six times, at the first update and then once for each of the
    // five seconds, so two of them give 12 entries of 5. The single hit of 3 falls into the first
    // update after both burns, as it was added last, which makes 13.
    EXPECT_EQ(Damages(), (std::vector{5, 5, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(receiver.CountRunningResolvers(), 0U);
    EXPECT_EQ(receiver.CountSingleHitResolvers(), 0U);
    Update(0.25F);
    EXPECT_EQ(target.ticks.size(), 13U) << "Resolved resolvers hear no more updates.";
}

TEST_F(AttackReceivers, ResolversTickByTheirKindAndRaiseStartedAndResolved) {
    struct Case {
        const char* name;
        std::shared_ptr<const AttackModifier> modifier;
        std::vector<float> updates;
        std::vector<int> damages;
    };
    const std::vector<Case> cases = {
        {"single", std::make_shared<BaseAttack>(9), {0.1F, 0.1F}, {9}},
        {"ticking, one long update", std::make_shared<BurningAttack>(5, 5.0F, 1.0F), {10.0F, 1.0F}, {5}},
        {"ticking catches up one tick per update",
         std::make_shared<FreezingAttack>(2, 3.0F, 1.0F),
         {0.1F, 2.5F, 0.1F, 0.5F},
         {2, 2, 2, 2}},
        {"continuous, not on the update that ends it", std::make_shared<Draining>(), {0.2F, 0.2F, 0.2F, 0.2F}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.ticks.clear();
        std::vector<std::string> journal;
        AffectResolversFactory factory(receiver);
        const std::shared_ptr<IAffectResolver> resolver = factory.GetResolverFor(c.modifier);
        resolver->SetAffectTarget(Engine::Ref<IAffectTarget>(target));
        // Both listeners are added before the first update, since that update raises the start
        // and, for a single hit or one long step, the end as well.
        resolver->OnStarted().Add(this, [&journal] { journal.emplace_back("started"); });
        resolver->OnResolved().Add(this, [&journal] { journal.emplace_back("resolved"); });
        // A resolver that has not started yet also counts as resolved, so this flag alone does not
        // tell "waiting" from "finished".
        EXPECT_TRUE(resolver->IsResolved());
        Update(c.updates.front());
        EXPECT_EQ(journal.front(), "started");
        for (std::size_t i = 1; i < c.updates.size(); ++i) {
            Update(c.updates[i]);
        }
        EXPECT_EQ(Damages(), c.damages);
        EXPECT_TRUE(resolver->IsResolved());
        EXPECT_EQ(journal, (std::vector<std::string>{"started", "resolved"}));
    }
}

TEST_F(AttackReceivers, AModifierThatNoResolverServesFailsAfterWhatCameBefore) {
    Attack attack = AttackSetup{}.CreateAttack({}, {});
    attack.Add(std::make_shared<BaseAttack>(1));
    attack.Add(std::make_shared<Unknown>());
    attack.Add(std::make_shared<BaseAttack>(2));
    try {
        receiver.TryReceiveAttack(attack);
        ADD_FAILURE() << "The attack went through.";
    } catch (const TypeMappingException& error) {
        EXPECT_STREQ(error.what(), "Could not map AttackModifier AffectType '7 to any of existing resolvers.'");
    }
    // The failure does not roll anything back: the blow has landed and the first modifier keeps
    // its resolver, while the one behind the unknown modifier never gets any.
    EXPECT_EQ(target.blows.size(), 1U);
    EXPECT_EQ(receiver.CountSingleHitResolvers(), 1U);

    receiver.TryReceiveAttack(Attack{});
    EXPECT_EQ(target.blows.size(), 1U) << "An empty attack changes nothing.";
}

TEST_F(AttackReceivers, FollowTheirTargetsAvailabilityAndRaiseOnlyOnAChange) {
    std::vector<bool> heard;
    receiver.OnActivenessChanged.Add(this, [&heard](bool value) { heard.push_back(value); });
    EXPECT_FALSE(receiver.IsActive());
    // The receiver is already inactive, so this raise is not passed on; of the five calls here
    // only the first `true` and the first SetActive(false) are heard.
    target.availability.Raise(false);
    target.availability.Raise(true);
    target.availability.Raise(true);
    receiver.SetActive(false);
    receiver.SetActive(false);
    EXPECT_EQ(heard, (std::vector{true, false}));

    receiver.TryReceiveAttack(AttackSetup{}.CreateAttack({}, {}));
    EXPECT_EQ(target.blows.size(), 1U) << "An inactive receiver and target still take attacks.";
}

TEST_F(AttackReceivers, WithoutATargetLogAndIgnoreAttacks) {
    const Engine::Testing::LogCapture log;
    // The capture above has to exist first, because the error is logged while the receiver is
    // being added.
    Engine::Object& crate = Engine::CreateObject("Crate");
    AttackReceiver& lonely = crate.AddComponent<AttackReceiver>();
    EXPECT_EQ(
        log.GetTexts(Level::Error),
        (std::vector<std::string>{"Some kind of IAffectTarget implementation required for attack receiver: Crate"}));
    AttackSetup setup;
    setup.attackModifiers = {std::make_shared<BurningModifierCreator>()};
    lonely.TryReceiveAttack(setup.CreateAttack({}, {}));
    EXPECT_EQ(lonely.CountRunningResolvers(), 0U);
}

TEST(DummyAffectTargets, LogWhatReachesThem) {
    const Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld app;
    Engine::Object& dummy = Engine::CreateObject("Dummy");
    dummy.AddComponent<DummyAffectTarget>();
    AttackReceiver& receiver = dummy.AddComponent<AttackReceiver>();
    // The dummy announces its availability when it starts, which takes a frame; without this the
    // receiver would still be inactive.
    app.Frames();
    EXPECT_TRUE(receiver.IsActive()) << "The dummy says it is available when it starts.";

    AttackSetup setup;
    setup.initialDamage = 15;
    setup.initialAttackModifiers = {Kind::Burning, Kind::Explosion};
    setup.attackModifiers = {std::make_shared<ElectricModifierCreator>()};
    receiver.TryReceiveAttack(setup.CreateAttack({}, {0.0F, 0.0F, 1.0F}));
    // The electric modifier sends its first tick on its first update, however short, so one raise
    // is enough for the second log line.
    receiver.OnResolversUpdate().Raise(0.1F);
    EXPECT_EQ(log.GetTexts(Level::Log),
              (std::vector<std::string>{"Dummy target: received initial 15 damage of:Burning, Explosion types in "
                                        "(0.0, 0.0, 1.0) direction",
                                        "Dummy target: received 1 damage of Electric type"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
