/*
 * Follows one imp through its state machine from sleep to running, idling and death, then checks
 * the rules that judge status and target, and last a hovering state with no machine around it. The
 * imp tests differ in when they call SetWaiting, SetActiveTarget and HandleDamage, and they read
 * the outcome from the current state's name, the position and the speed. The hovering tests enter
 * the state by hand and watch the view it moves. Time passes only while frames are run, so each
 * check holds for the frame just reached.
 */
#include "game/enemies/character/behaviour_states.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/enemies/character/behaviour_rules.h"
#include "game/enemies/character/entity_attack_selector.h"
#include "game/enemies/character/entity_movement.h"
#include "toolkit/states/state_machine.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

// Ignores height, so the result can be compared with attack distances along the ground.
float Flat(Vector3 from, Vector3 to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

/// The imp of the level, six metres from where the player will stand, looking away from it.
class ImpBehaviour : public Testing::EnemyWorld {
protected:
    // The player is declared before the imp and so exists before it is spawned. The imp stands
    // about 6.18 m away, facing along z with the player behind it, and the machine is fetched
    // after two frames.
    ImpBehaviour() : imp(Spawn("Characters/Imp/ImpEnemy", {1.5F, 0.0F, 6.0F}, 0.0F)) {
        player.GetTransform().SetPosition({0.0F, 0.0F, 0.0F});
        app.Frames(2);
        machine = imp.GetObject().GetComponent<Toolkit::StateMachine>();
    }
    std::string Current() const {
        const Toolkit::State* state = machine->GetState().Get();
        return state != nullptr ? state->GetObject().GetName() : "";
    }
    // Both steps are needed, in this order: waiting alone leaves the imp in Initial, as the first
    // test shows.
    void Activate() {
        imp.SetWaiting();
        imp.SetActiveTarget(player.GetTransform());
    }

    Engine::Object& player = Engine::CreateObject("Player");
    EnemyCharacterView& imp;
    Toolkit::StateMachine* machine = nullptr;
};

TEST_F(ImpBehaviour, WaitsAsleepUntilActivatedThenTurnsAndRunsToWhereItAttacksFrom) {
    EXPECT_EQ(Current(), "Initial");
    imp.SetWaiting();
    RunSeconds(0.5);
    EXPECT_EQ(Current(), "Initial") << "waiting is not enough to start";
    EXPECT_EQ(imp.GetTransform().GetPosition(), Vector3(1.5F, 0.0F, 6.0F));

    imp.SetActiveTarget(player.GetTransform());
    app.Frames(2);
    EXPECT_EQ(Current(), "Seek");
    // Larger than the starting distance of about 6.18 m, so the first measurement replaces it.
    float closest = 100.0F;
    const bool arrived = RunUntil(
        [&] {
            // The condition also keeps the smallest distance seen, so an imp that ran into the
            // player and backed off again would still be caught.
            closest = std::min(closest, Flat(imp.GetTransform().GetPosition(), {0, 0, 0}));
            return Current() != "Seek";
        },
        8.0);
    ASSERT_TRUE(arrived) << "still seeking " << Flat(imp.GetTransform().GetPosition(), {0, 0, 0}) << " away";
    const auto& selector = *imp.GetObject().GetComponent<EntityAttackSelector>();
    // The distance it should stop at depends on the attack it has chosen, so this is read after
    // the run and not before.
    const float reach = selector.LastSelectedSetup().attackDistance + selector.additionalAttackDistance;
    EXPECT_NEAR(Flat(imp.GetTransform().GetPosition(), {0, 0, 0}), reach, 0.5F) << "it stops within its tolerance";
    EXPECT_GT(closest, 0.6F) << "it stops short of its target";
    const Vector3 facing = imp.GetTransform().GetForward();
    // The player is at the origin, so the negated position points to it; the factor takes out the
    // height. A dot product above 0.9 means facing it within about 26 degrees.
    const Vector3 toPlayer = Engine::Normalize(-imp.GetTransform().GetPosition() * Vector3(1, 0, 1));
    EXPECT_GT(glm::dot(facing, toPlayer), 0.9F) << "it turned round to face the player";
    EXPECT_NEAR(imp.GetTransform().GetPosition().y, 0.0F, 1e-4F) << "it runs on the ground";
}

// Holds the turn of each frame against what the running speed permits: a standing imp may not
// turn, one at full run may use its whole rotationSpeed.
TEST_F(ImpBehaviour, ItTurnsNoFasterThanItRunsAllows) {
    const auto& seeking = *imp.GetObject().GetComponentInChildren<SeekingState>(true);
    const EntityMovement& movement = *imp.GetMovement();
    Activate();
    ASSERT_TRUE(RunUntil([&] { return Current() == "Seek"; }, 1.0));
    const Engine::Quaternion start = imp.GetTransform().GetRotation();
    const double started = app.GetClock().GetTime();
    float turned = 0.0F;
    // The player lies about 166 degrees from the imp's first heading, so 150 is reached before it
    // faces the player fully. The limit of 3 s ends the loop if it never comes round.
    while (turned < 150.0F && app.GetClock().GetTime() - started < 3.0) {
        const Engine::Quaternion before = imp.GetTransform().GetRotation();
        const float speedBefore = movement.CurrentNormalizedSpeed();
        app.Frames();
        const float step = Engine::Angle(before, imp.GetTransform().GetRotation());
        // Speed changes within the frame, so the larger of the values before and after is taken.
        // At 360 degrees a second, half speed and a frame of 1/60 s, the limit would be 3 degrees.
        const float allowed = seeking.rotationSpeed * static_cast<float>(app.GetClock().GetDeltaTime()) *
                              std::max(speedBefore, movement.CurrentNormalizedSpeed());
        EXPECT_LE(step, allowed + 1e-3F) << "at run speed " << movement.CurrentNormalizedSpeed();
        turned = Engine::Angle(start, imp.GetTransform().GetRotation());
        if (app.GetClock().GetTime() - started < 0.3) {
            EXPECT_LT(turned, 15.0F) << "it barely turns while it only starts to run";
        }
    }
    EXPECT_GE(turned, 150.0F) << "at full run it comes round";
}

// Runs the same imp through two losses, a target cleared by a call and one destroyed while the imp
// still follows it. The second round also shows that an idle imp can be sent off again.
TEST_F(ImpBehaviour, LosingItsTargetMidRunStopsItWhereItIsAndNothingBreaks) {
    const struct {
        const char* how;
        bool destroy;
    } losses[] = {{"cleared", false}, {"destroyed", true}};
    for (const auto& loss : losses) {
        Engine::Object& target = Engine::CreateObject("Runner");
        imp.SetWaiting();
        imp.SetActiveTarget(target.GetTransform());
        RunSeconds(0.8);
        ASSERT_EQ(Current(), "Seek") << loss.how;
        if (loss.destroy) {
            Engine::Destroy(target);
        } else {
            imp.SetTargetViewTransform(nullptr);
        }
        // One second to slow down and reach Idle; only after it are the position and facing noted
        // that must then hold.
        RunSeconds(1.0);
        EXPECT_EQ(Current(), "Idle") << loss.how;
        const Vector3 standing = imp.GetTransform().GetPosition();
        const Engine::Quaternion facing = imp.GetTransform().GetRotation();
        RunSeconds(1.0);
        EXPECT_LT(glm::distance(imp.GetTransform().GetPosition(), standing), 1e-4F) << loss.how;
        EXPECT_LT(Engine::Angle(imp.GetTransform().GetRotation(), facing), 1e-3F) << loss.how;
        EXPECT_FLOAT_EQ(imp.GetMovement()->CurrentSpeed(), 0.0F) << loss.how;
    }
}

TEST_F(ImpBehaviour, KilledOnTheWayItLiesDeadAndItsMovesSlowToNothing) {
    Activate();
    RunSeconds(0.6);
    // Exactly the imp's full health, so this one blow kills it.
    imp.GetDamageHandler()->HandleDamage(100);
    app.Frames(2);
    EXPECT_EQ(Current(), "Dead");
    // The speed multiplier falls to 0 over time, so its end value is read after more than a second
    // and the resting place only after that.
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(imp.GetMovement()->GetMovesSpeedMultiplier(), 0.0F);
    const Vector3 lying = imp.GetTransform().GetPosition();
    RunSeconds(0.5);
    EXPECT_EQ(imp.GetTransform().GetPosition(), lying);
    // A new target must not rouse the dead, though the same call starts a waiting imp.
    imp.SetActiveTarget(player.GetTransform());
    RunSeconds(0.2);
    EXPECT_EQ(Current(), "Dead");
}

TEST_F(ImpBehaviour, KilledWhileItWaitsItGoesStraightToDeath) {
    imp.SetWaiting();
    imp.GetDamageHandler()->HandleDamage(100);
    app.Frames(2);
    EXPECT_EQ(Current(), "Dead");
}

// Puts the rules on a bare view with no state machine and asks IsValid directly after changing the
// status or the target.
TEST(BehaviourRules, StatusesCountAsOrderedNumbersAndATargetIsThereOrNot) {
    Engine::Testing::TestWorld app;
    Engine::Object& enemy = Engine::CreateObject("Enemy");
    auto& view = enemy.AddComponent<EnemyCharacterView>();
    auto& waiting = enemy.AddComponent<MinimumStatusRule>();
    waiting.entityView = view;
    waiting.minimumRequiredStatus = EnemyStatus::IsWaiting;
    auto& targeted = enemy.AddComponent<TargetSelectedRule>();
    targeted.entityView = view;
    auto& untargeted = enemy.AddComponent<TargetSelectedRule>();
    untargeted.entityView = view;
    untargeted.triggerWhenSelected = false;
    const struct {
        EnemyStatus status;
        bool valid;
    } statuses[] = {{EnemyStatus::Disabled, false},
                    {EnemyStatus::IsWaiting, true},
                    {EnemyStatus::IsActive, true},
                    {EnemyStatus::IsDead, true}};
    // The rule asks for at least IsWaiting, so the later statuses pass too, IsDead among them.
    for (const auto& status : statuses) {
        view.Status = status.status;
        EXPECT_EQ(waiting.IsValid(), status.valid) << static_cast<int>(status.status);
    }
    EXPECT_FALSE(targeted.IsValid());
    EXPECT_TRUE(untargeted.IsValid());
    // Its own transform serves, since the rule asks whether there is a target and not which one.
    // The two rules differ in triggerWhenSelected and must always disagree.
    view.SetTargetViewTransform(&enemy.GetTransform());
    EXPECT_TRUE(targeted.IsValid());
    EXPECT_FALSE(untargeted.IsValid());
}

/// A flying enemy's hovering state, entered by hand as its machine would.
class Hovering : public Testing::EnemyWorld {
protected:
    // The state sits on a child while the view it moves is on the parent, so the tests read
    // positions from the view.
    Hovering() {
        Engine::Object& enemy = Engine::CreateObject("Flyer");
        enemy.GetTransform().SetPosition({0.0F, 4.0F, 5.0F});
        view = &enemy.AddComponent<EnemyCharacterView>();
        Engine::Object& state = Engine::CreateObject("Hover", &enemy);
        hover = &state.AddComponent<FlyingAroundState>();
        hover->characterView = *view;
        app.Frames();
    }
    // The object is switched on before Enter is called, so the state is active in the frames that
    // follow.
    void Enter() {
        hover->GetObject().SetActive(true);
        (void)hover->Enter();
    }

    EnemyCharacterView* view = nullptr;
    FlyingAroundState* hover = nullptr;
};

TEST_F(Hovering, ItDriftsAboutWhereItStartedFacingItsTargetForAboutItsDuration) {
    Engine::Object& player = Engine::CreateObject("Player");
    view->SetActiveTarget(player.GetTransform());
    hover->flyingDuration = 1.0F;
    hover->flyingDurationRandom = 0.2F;
    hover->moveSpeed = 2.0F;
    Enter();
    EXPECT_FALSE(hover->IsCompleted());
    const double start = app.GetClock().GetTime();
    Vector3 farthest{0.0F};
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 offset = view->GetTransform().GetPosition() - Vector3(0, 4, 5);
            // Keeps the largest offset on each axis by itself, so the sideways and height limits
            // can be checked apart.
            farthest = glm::max(farthest, glm::abs(offset));
            return hover->IsCompleted();
        },
        3.0));
    const double flown = app.GetClock().GetTime() - start;
    // A duration of 1 with a random part of 0.2 gives 0.8 to 1.2 s; the bounds leave a little room
    // for whole frames.
    EXPECT_GE(flown, 0.78);
    EXPECT_LE(flown, 1.25);
    EXPECT_GT(farthest.x + farthest.z, 0.2F) << "it moved";
    EXPECT_LE(farthest.x, 1.1F);
    EXPECT_LE(farthest.y, 0.4F);
    EXPECT_LE(farthest.z, 1.1F);
    // Height stays in this direction, unlike in the imp's test: the flyer hangs 4 up and has to
    // look down at the player.
    const Vector3 toPlayer = Engine::Normalize(-view->GetTransform().GetPosition());
    EXPECT_GT(glm::dot(view->GetTransform().GetForward(), toPlayer), 0.99F);
}

// Covers both ends of the timer: no duration at all, where it completes without having moved, and
// half a second without a target, where it drifts but keeps its rotation.
TEST_F(Hovering, WithoutTimeItCompletesAtOnceAndWithoutATargetItHoversOnUnturned) {
    hover->flyingDuration = 0.0F;
    hover->flyingDurationRandom = 0.0F;
    Enter();
    app.Frames();
    EXPECT_TRUE(hover->IsCompleted());
    EXPECT_EQ(view->GetTransform().GetPosition(), Vector3(0, 4, 5));

    (void)hover->Exit();
    // The random part is still 0, so this flight lasts the plain half second; the state was left
    // first so that it can be entered afresh.
    hover->flyingDuration = 0.5F;
    const Engine::Quaternion facing = view->GetTransform().GetRotation();
    Enter();
    EXPECT_TRUE(RunUntil([&] { return hover->IsCompleted(); }, 2.0));
    EXPECT_NE(view->GetTransform().GetPosition(), Vector3(0, 4, 5));
    EXPECT_LT(Engine::Angle(view->GetTransform().GetRotation(), facing), 1e-3F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
