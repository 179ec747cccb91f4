#include "game/common/damage_handler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// A health on its own object, with what its events said written down in order.
class Health : public ::testing::Test {
protected:
    DamageHandler& Make(int maxHealth, float normalizedStart = 1.0F) {
        // Set up inactive, as a template is, so that the start health comes from these values.
        Engine::Object& object = Engine::CreateObject("Target");
        object.SetActive(false);
        DamageHandler& health = object.AddComponent<DamageHandler>();
        health.maxHealth = maxHealth;
        health.normalizedStartHealth = normalizedStart;
        object.SetActive(true);
        health.OnDamageTaken.Add(this, [this](HandledDamageInfo info) {
            heard.push_back("damage " + std::to_string(info.FromHealth) + ">" + std::to_string(info.ToHealth));
        });
        health.OnDeath.Add(this, [this] { heard.emplace_back("death"); });
        return health;
    }

    Engine::Testing::TestWorld app;
    std::vector<std::string> heard;
};

TEST_F(Health, StartsAtItsFractionOfTheMaximumRoundedUp) {
    EXPECT_EQ(Make(100).CurrentHealth(), 100);
    EXPECT_EQ(Make(7, 0.5F).CurrentHealth(), 4);
    EXPECT_FLOAT_EQ(Make(7, 0.5F).CurrentNormalizedHealth(), 4.0F / 7.0F);
}

TEST_F(Health, TakesDamageClippedToWhatIsLeftAndDiesOnceAfterTheDamageEvent) {
    DamageHandler& health = Make(10);
    EXPECT_TRUE(health.HandleDamage(4));
    EXPECT_TRUE(health.HandleDamage(30));
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_FALSE(health.HandleDamage(5)) << "nothing is taken once the health is gone";
    EXPECT_EQ(heard, (std::vector<std::string>{"damage 10>6", "damage 6>0", "death"}));
}

TEST_F(Health, RefusesDamageBelowOneWithoutAWord) {
    DamageHandler& health = Make(10);
    for (const int damage : {0, -5}) {
        EXPECT_FALSE(health.HandleDamage(damage)) << damage;
    }
    EXPECT_EQ(health.CurrentHealth(), 10);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Health, ANewMaximumKeepsTheRatioRoundedUpAndRaisesNothing) {
    struct Case {
        int damage;
        int newMaximum;
        bool relative;
        int expected;
    };
    for (const Case& c : {Case{0, 150, true, 150}, Case{0, 50, true, 50}, Case{99, 30, true, 1}, Case{100, 30, true, 0},
                          Case{50, 30, false, 50}}) {
        SCOPED_TRACE(c.newMaximum);
        DamageHandler& health = Make(100);
        health.HandleDamage(c.damage);
        heard.clear();
        health.SetMaxHealth(c.newMaximum, c.relative);
        EXPECT_EQ(health.CurrentHealth(), c.expected);
        EXPECT_EQ(health.MaxHealth(), c.newMaximum);
        EXPECT_TRUE(heard.empty());
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
