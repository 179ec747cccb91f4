/*
 * Exercises DamageHandler by striking handlers in a test world and comparing health, return values
 * and the order of raised events. Make configures a handler and subscribes listeners that append
 * to the log `events`. That log is shared by every handler a test makes, so tests that loop over
 * cases clear it before checking the next one.
 */
#include "game/common/damage_handler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// A handler made as a template would make it, and the events it raises written down in order.
class DamageHandlers : public ::testing::Test {
protected:
    DamageHandler& Make(int maxHealth, float normalizedStart = 1.0F) {
        Engine::Object& object = Engine::CreateObject("Chest");
        // The fields are set while the object is inactive, so that activation finds them in place
        // and the start health is computed from them.
        object.SetActive(false);
        DamageHandler& handler = object.AddComponent<DamageHandler>();
        handler.maxHealth = maxHealth;
        handler.normalizedStartHealth = normalizedStart;
        object.SetActive(true);
        // Listening begins after activation, so the log holds only what happens from here on.
        handler.OnDamageTaken.Add(this, [this](HandledDamageInfo info) {
            events.push_back("damage " + std::to_string(info.FromHealth) + ">" + std::to_string(info.ToHealth));
        });
        handler.OnDeath.Add(this, [this] { events.emplace_back("death"); });
        return handler;
    }

    Engine::Testing::TestWorld app;
    std::vector<std::string> events;
};

TEST_F(DamageHandlers, StartHealthIsTheShareOfTheMaximumRoundedUp) {
    const DamageHandler& untouched = Engine::CreateObject("Barrel").AddComponent<DamageHandler>();
    EXPECT_EQ(untouched.CurrentHealth(), 100) << "a template that sets nothing";
    EXPECT_EQ(untouched.MaxHealth(), 100);
    EXPECT_EQ(Make(100).CurrentHealth(), 100);
    // Half of 5 is 2.5, which rounds up to 3; the normalized health is then 3 / 5 = 0.6, not the
    // 0.5 asked for.
    DamageHandler& half = Make(5, 0.5F);
    EXPECT_EQ(half.CurrentHealth(), 3);
    EXPECT_FLOAT_EQ(half.CurrentNormalizedHealth(), 0.6F);
    EXPECT_TRUE(events.empty());
}

TEST_F(DamageHandlers, DamageIsClippedAndDeathComesOnceAfterTheDamage) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> damages;
        std::vector<bool> accepted;
        int health;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"nothing or less", 10, {0, -5}, {false, false}, 10, {}},
        {"a part", 10, {4}, {true}, 6, {"damage 10>6"}},
        {"exactly all", 10, {10}, {true}, 0, {"damage 10>0", "death"}},
        {"more than all", 10, {25}, {true}, 0, {"damage 10>0", "death"}},
        {"after death", 10, {3, 7, 5, 1}, {true, true, false, false}, 0, {"damage 10>7", "damage 7>0", "death"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        events.clear();
        DamageHandler& handler = Make(test.start);
        std::vector<bool> accepted;
        for (const int damage : test.damages) {
            accepted.push_back(handler.HandleDamage(damage));
        }
        // In the last case 10 falls to 7 and then to 0; the blows of 5 and 1 return false and log
        // nothing, not even a second death.
        EXPECT_EQ(accepted, test.accepted);
        EXPECT_EQ(handler.CurrentHealth(), test.health);
        EXPECT_EQ(events, test.events);
    }
}

TEST_F(DamageHandlers, DeathIsJudgedOnTheHealthAfterTheDamageListenersRan) {
    DamageHandler& handler = Make(10);
    bool deadWhenTold = false;
    // Health is read inside the listener, because a check after HandleDamage returns could not
    // tell what it was when death was raised.
    handler.OnDeath.Add(this, [&] { deadWhenTold = handler.CurrentHealth() == 0; });
    EXPECT_TRUE(handler.HandleDamage(10));
    EXPECT_TRUE(deadWhenTold);
}

TEST_F(DamageHandlers, ADamageListenerThatStrikesAgainLeavesOneDeath) {
    DamageHandler& handler = Make(10);
    handler.OnDamageTaken.Add(this, [&](HandledDamageInfo info) {
        // The nested blow starts from 5, so this condition stops the recursion after one level.
        if (info.FromHealth == 10) {
            handler.HandleDamage(5);  // thorns, say, in the middle of the first blow
        }
    });
    EXPECT_TRUE(handler.HandleDamage(5));
    EXPECT_EQ(events, (std::vector<std::string>{"damage 10>5", "damage 5>0", "death"}));
}

TEST_F(DamageHandlers, ANewMaximumKeepsTheShareOfHealthRoundedUpAndRaisesNothing) {
    struct Case {
        int damage;
        int health;
    };
    // Of a new maximum of 30, 50 left of 100 gives 15, 1 left gives 0.3 and so 1, and 0 stays 0,
    // so the dead are not revived.
    for (const Case test : {Case{50, 15}, Case{99, 1}, Case{100, 0}, Case{0, 30}}) {
        SCOPED_TRACE(test.damage);
        DamageHandler& handler = Make(100);
        handler.HandleDamage(test.damage);
        events.clear();
        handler.SetMaxHealth(30, true);
        EXPECT_EQ(handler.CurrentHealth(), test.health);
        EXPECT_EQ(handler.MaxHealth(), 30);
        EXPECT_TRUE(events.empty());
    }
    DamageHandler& kept = Make(100);
    // Without keeping the share, health stays as it was, even above the new maximum.
    kept.SetMaxHealth(30, false);
    EXPECT_EQ(kept.CurrentHealth(), 100);
}

TEST_F(DamageHandlers, NormalizedHealthIsAFloatQuotient) {
    DamageHandler& handler = Make(3);
    handler.HandleDamage(2);
    // Integer division of 1 by 3 would give 0 here.
    EXPECT_FLOAT_EQ(handler.CurrentNormalizedHealth(), 1.0F / 3.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
