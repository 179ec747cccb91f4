/*
 * Wakes enemies of each kind near a target and judges the fight from outside, by distance, health
 * lost and the name of the current state. Wake starts an enemy and listens to the target's damage
 * event, which fills blows; the tests then run frames until blows or the state show what they wait
 * for. One target and one list serve a whole test, so loops over the kinds destroy each enemy
 * before the next one starts. The last test does without a target and sends a killing attack
 * through the enemy's own receiver.
 */
#include "game/enemies/character/attack_states.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/multiple_missile_shooter.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "support/log_capture.h"
#include "toolkit/states/state_machine.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

// Leaves height out, so a flyer in the air is measured along the ground like the rest: from the
// origin to (3, 2, 4) is 5.
float Flat(Vector3 from, Vector3 to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

/// One enemy of each kind, woken eight metres from a target that can be hurt, as a level point wakes them.
class EnemyFight : public Testing::EnemyWorld {
protected:
    struct Kind {
        const char* path;
        EnemySpecification specification;
        int health;
    };

    // The two frames let the enemy's components start before it is given orders. It is set waiting
    // first and gets its target second, which is what sets it off.
    EnemyCharacterView& Wake(const char* path) {
        EnemyCharacterView& enemy = Spawn(path, {1.0F, 0.0F, 8.0F}, 180.0F);
        app.Frames(2);
        enemy.SetWaiting();
        enemy.SetActiveTarget(target.GetTransform());
        // Records the health really lost and not the damage asked for: a drop from 1000 to 990 is
        // a blow of 10.
        target.OnDamageTaken.Add(
            this, [this](const HandledDamageInfo& info) { blows.push_back(info.FromHealth - info.ToHealth); });
        return enemy;
    }
    // A state is known by the name of the object that carries it; with no current state the result
    // is empty.
    std::string Current(const EnemyCharacterView& enemy) const {
        const Toolkit::State* state = enemy.GetObject().GetComponent<Toolkit::StateMachine>()->GetState().Get();
        return state != nullptr ? state->GetObject().GetName() : "";
    }

    DamageHandler& target = MakeTarget({0.0F, 0.0F, 0.0F});
    std::vector<int> blows;
};

// For each kind the table gives its full health, the range of ground distances it may stand at
// after three blows, and the damages it may deal.
TEST_F(EnemyFight, EachKindComesToItsTargetAndHurtsItWithItsOwnBlows) {
    const struct {
        const char* path;
        EnemySpecification specification;
        int health;
        float nearest;
        float farthest;
        std::vector<int> damages;
    } kinds[] = {
        {"Characters/Imp/ImpEnemy", EnemySpecification::Common, 100, 3.0F, 3.8F, {10}},
        {"Characters/Shooter/ShooterEnemy", EnemySpecification::Common, 80, 4.3F, 5.6F, {8}},
        {"Characters/Flyer/FlyerEnemy", EnemySpecification::Jetpack, 70, 3.0F, 3.8F, {8}},
        {"Characters/Boss/BossEnemy", EnemySpecification::Boss, 400, 5.7F, 6.8F, {15, 25}},
    };
    for (const auto& kind : kinds) {
        blows.clear();
        // Far more than the blows can take: three of the boss's heaviest cost 75, so the target
        // outlives the wait.
        target.SetMaxHealth(1000, false);
        EnemyCharacterView& enemy = Wake(kind.path);
        EXPECT_EQ(enemy.Specification, kind.specification) << kind.path;
        EXPECT_EQ(enemy.GetDamageHandler()->MaxHealth(), kind.health) << kind.path;
        EXPECT_TRUE(RunUntil([&] { return blows.size() >= 3; }, 20.0))
            << kind.path << " is " << Current(enemy) << ", " << Flat(enemy.GetTransform().GetPosition(), {0, 0, 0})
            << " away";
        const float away = Flat(enemy.GetTransform().GetPosition(), {0, 0, 0});
        EXPECT_GE(away, kind.nearest) << kind.path;
        EXPECT_LE(away, kind.farthest) << kind.path;
        // Every blow must be one of the listed damages, but not every listed damage has to occur.
        for (int blow : blows) {
            EXPECT_NE(std::find(kind.damages.begin(), kind.damages.end(), blow), kind.damages.end())
                << kind.path << " dealt " << blow;
        }
        // Removed at once, so that it cannot add blows while the next kind is measured.
        app.world.DestroyImmediate(enemy.GetObject());
        app.Frames(2);
    }
}

// Whether the enemy's body, the upright column of its capsule, fits the width of the player's view from the target:
// a portrait screen of 9 by 16 that is 50 degrees high, looking at the enemy.
bool BodyFitsTheViewFrom(Vector3 target, const EnemyCharacterView& enemy) {
    const auto* capsule = enemy.GetObject().GetComponent<Engine::CapsuleCollider>();
    const float radius = capsule->GetRadius() * enemy.GetTransform().GetLossyScale().x;
    // Half the view's height angle is 25 degrees, and the portrait shape scales its tangent: 0.466
    // * 9 / 16 is about 0.262 of half width for each metre of distance.
    const float tanWide = std::tan(glm::radians(25.0F)) * 9.0F / 16.0F;
    // Measured at the near side of the body, one radius closer than its centre. At 3.4 m that
    // allows a radius of up to about 0.7 m.
    return radius <= (Flat(target, enemy.GetTransform().GetPosition()) - radius) * tanWide;
}

TEST_F(EnemyFight, TheFightersStrikeFromWhereTheFirstPersonViewShowsTheirWholeBody) {
    for (const char* path : {"Characters/Imp/ImpEnemy", "Characters/Shooter/ShooterEnemy",
                             "Characters/Flyer/FlyerEnemy", "Characters/Boss/BossEnemy"}) {
        blows.clear();
        target.SetMaxHealth(1000, false);
        EnemyCharacterView& enemy = Wake(path);
        ASSERT_TRUE(RunUntil([&] { return !blows.empty(); }, 20.0)) << path << " never landed a blow";
        EXPECT_TRUE(BodyFitsTheViewFrom({0.0F, 0.0F, 0.0F}, enemy))
            << path << " strikes from " << Flat(enemy.GetTransform().GetPosition(), {0, 0, 0})
            << " away, too close for its body to fit the view";
        app.world.DestroyImmediate(enemy.GetObject());
        app.Frames(2);
    }
}

TEST_F(EnemyFight, AJetpackRisesBeforeItComesAndFightsInTheAir) {
    EnemyCharacterView& flyer = Wake("Characters/Flyer/FlyerEnemy");
    // It starts about 8.06 m away on the ground, so being beyond 7 m while already raised shows
    // that the climb comes before the approach.
    RunSeconds(1.6);
    EXPECT_GT(flyer.GetTransform().GetPosition().y, 0.7F);
    EXPECT_GT(Flat(flyer.GetTransform().GetPosition(), {0, 0, 0}), 7.0F) << "it rises where it stands";
    ASSERT_TRUE(RunUntil([&] { return !blows.empty(); }, 12.0));
    EXPECT_GT(flyer.GetTransform().GetPosition().y, 0.7F);
}

TEST_F(EnemyFight, AStrikeCutShortByDeathHitsNoMoreAndTheDeadLeaveTheirTargetAlone) {
    EnemyCharacterView& imp = Wake("Characters/Imp/ImpEnemy");
    ASSERT_TRUE(RunUntil([&] { return Current(imp) == "Attack"; }, 10.0));
    imp.GetDamageHandler()->HandleDamage(1000);
    // Counted after the death, so a blow that landed before it is allowed and a later one is not.
    const std::size_t taken = blows.size();
    RunSeconds(3.0);
    EXPECT_EQ(Current(imp), "Dead");
    EXPECT_EQ(blows.size(), taken);
    auto* hitter = imp.GetObject().GetComponentInChildren<Hitter>(true);
    ASSERT_NE(hitter, nullptr);
    EXPECT_FALSE(hitter->IsHitting());
}

TEST_F(EnemyFight, WithTheTargetGoneMidFightNoKindCrashesOrKeepsSteeringOrShooting) {
    for (const char* path : {"Characters/Imp/ImpEnemy", "Characters/Shooter/ShooterEnemy",
                             "Characters/Flyer/FlyerEnemy", "Characters/Boss/BossEnemy"}) {
        blows.clear();
        EnemyCharacterView& enemy = Wake(path);
        ASSERT_TRUE(RunUntil([&] { return !blows.empty(); }, 20.0)) << path;
        enemy.SetTargetViewTransform(nullptr);
        // Gives a strike or missile already under way time to finish. Only then are the blows and
        // the position noted that must hold for two more seconds.
        RunSeconds(2.5);
        const std::size_t taken = blows.size();
        const Vector3 standing = enemy.GetTransform().GetPosition();
        RunSeconds(2.0);
        EXPECT_EQ(blows.size(), taken) << path;
        EXPECT_LT(Flat(enemy.GetTransform().GetPosition(), standing), 0.05F) << path;
        EXPECT_FLOAT_EQ(enemy.GetMovement()->CurrentSpeed(), 0.0F) << path;
        app.world.DestroyImmediate(enemy.GetObject());
        app.Frames(2);
    }
}

TEST_F(EnemyFight, AShotAtAGoneTargetPlaysWithoutAMissileAndAMissingAnchorIsNamed) {
    EnemyCharacterView& shooter = Wake("Characters/Shooter/ShooterEnemy");
    ASSERT_TRUE(RunUntil([&] { return Current(shooter) == "Shoot"; }, 10.0));
    // Cleared as the Shoot state begins, so the rest of the shot has to play with nothing to aim
    // at.
    shooter.SetTargetViewTransform(nullptr);
    RunSeconds(2.0);
    EXPECT_TRUE(app.world.FindComponents<DirectMissilesLauncher>(false).empty()) << "no missile left flying";
    // Capturing starts here, so the single error expected below can come only from the direct call
    // with anchor 3.
    const Engine::Testing::LogCapture log;
    shooter.GetObject().GetComponent<MultipleMissileShooter>()->Shoot(3, {0, 1, 0});
    const std::vector<std::string> errors = log.GetTexts(Engine::Log::Level::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("has no shooting anchor 3: it has 1"), std::string::npos) << errors[0];
}

TEST_F(EnemyFight, AKillingBlowThroughItsReceiverShowsTheDeadFaceOnEveryKind) {
    for (const char* path : {"Characters/Imp/ImpEnemy", "Characters/Shooter/ShooterEnemy",
                             "Characters/Flyer/FlyerEnemy", "Characters/Boss/BossEnemy"}) {
        EnemyCharacterView& enemy = Spawn(path, {0.0F, 0.0F, 4.0F});
        app.Frames(2);
        Engine::Renderer& body = *enemy.GetRender();
        const auto& faces = *enemy.GetEffectsView()->EmotionView->resources;
        EXPECT_EQ(body.GetMaterials()[2], faces.regular) << path;
        Toolkit::AttackSetup blow;
        blow.initialDamage = 1000;
        // Goes through the receiver instead of calling HandleDamage, so the whole path from hit to
        // dead face is covered. The 1000 damage exceeds even the boss's 400 health.
        enemy.GetObject().GetComponent<Toolkit::AttackReceiver>()->TryReceiveAttack(
            blow.CreateAttack(enemy.GetTransform().GetPosition() + Vector3(0, 1, -0.4F), {0, 0, 1}));
        app.Frames(3);
        EXPECT_EQ(enemy.Status, EnemyStatus::IsDead) << path;
        EXPECT_EQ(body.GetMaterials()[2], faces.onDeath) << path;
        app.world.DestroyImmediate(enemy.GetObject());
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
