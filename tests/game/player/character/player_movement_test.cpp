/*
 * Moves a hand-built player by runs and jumps on a simulated clock and checks where it ends, how
 * long it takes and what its hands' animator is told. Each test starts a move on the executor and
 * passes the task to a helper, which runs frames until it completes and samples height, running
 * speed and time left after each one. The later tests feed the two trackers: the points tracker by
 * signals, the speed tracker by the body's motion. Tweens run only because they are attached to
 * the same loop that the frames drive.
 */
#include "game/player/character/player_movement.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_trackers.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The parameters the hands' animator is given while moving, on a graph that stands still, so that the triggers set
/// stay set until the test looks.
std::shared_ptr<Engine::AnimatorGraph> StillHandsGraph() {
    auto graph = std::make_shared<Engine::AnimatorGraph>();
    using Kind = Engine::ParameterKind;
    graph->parameters = {{"RunTrigger", Kind::Trigger},
                         {"JumpTrigger", Kind::Trigger},
                         {"RunningSpeed", Kind::Float},
                         {"MovementTimeLeft", Kind::Float},
                         {"RandomNumber", Kind::Float}};
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = "Idle";
    graph->AddClip(clip);
    // The one state has no transitions, so nothing ever consumes a trigger. A test that moves more
    // than once has to reset it by hand.
    Engine::AnimatorState& idle = graph->layers.emplace_back().states.emplace_back();
    idle.name = "Idle";
    idle.clip = "Idle";
    return graph;
}

/// A player made as its template makes it: movement, hands with their turning anchor and animator, trackers.
class PlayerMoves : public ::testing::Test {
protected:
    PlayerMoves() {
        // Must come before any move: the tweens advance with the loop's frames, and without this
        // no move would get past its start.
        tweens.Attach(app.loop);
        // Declared before the tracker goes active and before any test fires it.
        bus.DeclareSignal<PointChanged>();
        Engine::Object& player = Engine::CreateObject("Player");
        // Held inactive while it is put together, so that the components come to life only once
        // their references are all set.
        player.SetActive(false);
        Engine::Object& hands = Engine::CreateObject("Hands", &player);
        anchor = &hands.GetTransform();
        // Turned away by 40 degrees on purpose: the moves must bring the anchor back to no
        // rotation, which could not be seen if it began there.
        anchor->SetLocalEulerAngles({0, 40, 0});
        parameters = &hands.AddComponent<Engine::Animator>();
        parameters->graph = StillHandsGraph();
        animator = &hands.AddComponent<HandsAnimator>();
        auto& view = hands.AddComponent<CharacterHandsView>();
        view.rotationAnchor = *anchor;
        view.handsAnimator = *animator;
        executor = &player.AddComponent<PlayerMovementExecutor>();
        executor->handsView = view;
        executor->movementSettings = settings;
        tracker = &player.AddComponent<PointsTracker>();
        // There is no container in this fixture, so the bus is handed over directly, again before
        // the activation below.
        tracker->SignalBus.Set(&bus);
        speed = &player.AddComponent<PlayerMoveTracker>();
        speed->player = player.GetTransform();
        player.SetActive(true);
        app.Frames();
    }

    Engine::Transform& Body() { return executor->GetTransform(); }
    /// Runs frames until the move ends; gives its seconds of game time.
    double Finish(const Engine::Task<>& move) {
        const double start = app.GetClock().GetTime();
        // The limit makes a move that never ends fail the check after the loop instead of hanging
        // the test.
        for (int frame = 0; frame < 1000 && !move.IsCompleted(); ++frame) {
            app.Frames();
            // Samples are taken after the frame, so the last of each list belongs to the frame in
            // which the move ended. The lists and the highest point add up over calls, and a test
            // that moves repeatedly clears what it compares.
            highest = std::max(highest, Body().GetPosition().y);
            runningSpeeds.push_back(animator->GetRunningSpeed());
            heights.push_back(Body().GetPosition().y);
            timesLeft.push_back(parameters->GetFloat("MovementTimeLeft"));
        }
        EXPECT_TRUE(move.IsCompleted());
        return app.GetClock().GetTime() - start;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3F);
        EXPECT_NEAR(actual.y, expected.y, 1e-3F);
        EXPECT_NEAR(actual.z, expected.z, 1e-3F);
    }

    Engine::Testing::TestWorld app;
    // Built from the app's clock, so it has to stay declared after the app. It is then also
    // destroyed before it.
    Engine::Tweens tweens{app.GetClock()};
    Engine::SignalBus bus;
    std::shared_ptr<PlayerMovementSettings> settings = std::make_shared<PlayerMovementSettings>();
    Engine::Transform* anchor = nullptr;
    Engine::Animator* parameters = nullptr;
    HandsAnimator* animator = nullptr;
    PlayerMovementExecutor* executor = nullptr;
    PointsTracker* tracker = nullptr;
    PlayerMoveTracker* speed = nullptr;
    float highest = 0.0F;
    std::vector<float> runningSpeeds;
    std::vector<float> heights;
    std::vector<float> timesLeft;
};

constexpr double frame = Engine::Testing::TestWorld::frameSeconds;

TEST_F(PlayerMoves, ARunTakesTimeByItsDistanceAndDrivesTheHandsAlong) {
    const Engine::Task<> run = executor->Move(MovementType::Running, {0, 0, 30});
    EXPECT_FLOAT_EQ(animator->GetRunningSpeed(), 1.0F);
    EXPECT_FLOAT_EQ(parameters->GetFloat("RunningSpeed"), 1.0F);
    EXPECT_TRUE(parameters->GetBool("RunTrigger"));
    EXPECT_FALSE(parameters->GetBool("JumpTrigger"));
    // Time grows with distance: 20 units take 1.5 s, or 0.075 s a unit, so 30 units take 2.25 s.
    // One frame of slack covers the end falling between two frames.
    EXPECT_NEAR(Finish(run), 2.25, frame + 1e-6);
    ExpectNear(Body().GetPosition(), {0, 0, 30});
    EXPECT_FLOAT_EQ(highest, 0.0F);
    // The final sample was taken after the run had stopped and already reads -1, so it is dropped
    // before the rest are compared with 1.
    runningSpeeds.pop_back();
    EXPECT_TRUE(std::ranges::all_of(runningSpeeds, [](float value) { return value == 1.0F; }));
    EXPECT_FLOAT_EQ(animator->GetRunningSpeed(), -1.0F) << "stopped, and sent as -1";
    EXPECT_FLOAT_EQ(animator->GetMovementTimeLeft(), 0.0F);
    EXPECT_FLOAT_EQ(parameters->GetFloat("RunningSpeed"), -1.0F);
    EXPECT_LT(Engine::Angle(anchor->GetLocalRotation(), Engine::QuaternionIdentity()), 0.01F);
}

TEST_F(PlayerMoves, AJumpRisesAndLastsByItsDistance) {
    struct Case {
        float distance;
        double seconds;
        float height;
    };
    // Duration and height both scale with distance from the 20-unit case: half the way gives 0.75
    // s and 2.5 units of height, twice the way 3 s and 10.
    for (const Case test : {Case{20, 1.5, 5.0F}, Case{10, 0.75, 2.5F}, Case{40, 3.0, 10.0F}}) {
        SCOPED_TRACE(test.distance);
        // Without this the second jump, which rises 2.5, would still show the 5 of the first.
        highest = 0.0F;
        heights.clear();
        timesLeft.clear();
        // The still graph leaves the trigger set from the jump before, and the check after the
        // next move would then pass without that move setting it.
        parameters->ResetTrigger("JumpTrigger");
        anchor->SetLocalEulerAngles({0, 40, 0});
        // Each jump starts where the last one ended, so the body lands at x = 20, 30 and 70.
        const Vector3 end = Body().GetPosition() + Vector3(test.distance, 0, 0);
        const Engine::Task<> jump = executor->Move(MovementType::Jumping, end);
        EXPECT_TRUE(parameters->GetBool("JumpTrigger"));
        EXPECT_FALSE(parameters->GetBool("RunTrigger"));
        EXPECT_NEAR(Finish(jump), test.seconds, frame + 1e-6);
        ExpectNear(Body().GetPosition(), end);
        EXPECT_NEAR(highest, test.height, 0.05F);
        int tops = 0;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
            // A top is a sample higher than the one before and not lower than the one after, so
            // two equal samples at the peak count once. The first and last samples lack a
            // neighbour and are left out.
            tops += heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] ? 1 : 0;
        }
        EXPECT_EQ(tops, 1) << "one hop";
        ASSERT_FALSE(timesLeft.empty());
        // The first sample comes one frame into the jump, when that frame has already been taken
        // off the time left.
        EXPECT_NEAR(timesLeft.front(), test.seconds - frame, frame + 1e-3);
        // Sorted by greater means the time left may stay level but never rises during the jump.
        EXPECT_TRUE(std::ranges::is_sorted(timesLeft, std::greater<>()));
        EXPECT_FLOAT_EQ(timesLeft.back(), 0.0F);
        EXPECT_LT(Engine::Angle(anchor->GetLocalRotation(), Engine::QuaternionIdentity()), 0.01F);
        EXPECT_FLOAT_EQ(animator->GetRunningSpeed(), -1.0F) << "a jump leaves the running speed alone";
    }
}

TEST_F(PlayerMoves, AMoveCountsGameTime) {
    // At double speed the 20 units still take 1.5 s of game time but only 0.75 s of real time. A
    // frame now covers twice its length in game time, hence the doubled tolerance.
    app.GetClock().SetTimeScale(2.0F);
    const double realStart = app.GetClock().GetRealTime();
    EXPECT_NEAR(Finish(executor->Move(MovementType::Running, {0, 0, 20})), 1.5, 2 * frame + 1e-6);
    EXPECT_NEAR(app.GetClock().GetRealTime() - realStart, 0.75, frame + 1e-6);
    ASSERT_FALSE(timesLeft.empty());
    // The middle sample lies halfway through the move, with half of the 1.5 game seconds left.
    // That it equals the real duration checked above is chance.
    EXPECT_NEAR(timesLeft[timesLeft.size() / 2], 0.75F, 2 * frame);
    EXPECT_FLOAT_EQ(timesLeft.back(), 0.0F);
}

TEST_F(PlayerMoves, AMoveOfNoKindOrNoLengthEndsAtOnceAndAStoppedOneEndsWithIt) {
    Body().SetPosition({1, 0, 1});
    // Completed without a single frame, and the target far away is ignored.
    EXPECT_TRUE(executor->Move(MovementType::None, {9, 0, 9}).IsCompleted());
    ExpectNear(Body().GetPosition(), {1, 0, 1});
    // A real kind with no distance to cover would last zero seconds. It is allowed one frame to
    // finish.
    const Engine::Task<> still = executor->Move(MovementType::Running, {1, 0, 1});
    app.Frames();
    EXPECT_TRUE(still.IsCompleted());

    const Engine::Task<> stopped = executor->Move(MovementType::Jumping, {1, 0, 21});
    app.Frames(10);
    // The count of one shows that a jump is a single tween on the body, so killing the tweens of
    // the transform stops all of its travel.
    EXPECT_EQ(Engine::Tween::KillTweensOf(Body()), 1);
    EXPECT_TRUE(stopped.IsCompleted()) << "a move stopped early ends with its animation";
    // Ten frames are about a sixth of a second of a 1.5 s jump, so the body must still be short of
    // its end and must not have been snapped there.
    EXPECT_LT(Body().GetPosition().z, 21.0F);
}

TEST_F(PlayerMoves, TheLineOfPointsIsWalkedInOrderWithTheTrackerAhead) {
    std::vector<Point*> points;
    const std::vector<Vector3> places = {{0, 0, 10}, {5, 0, 20}, {5, 0, 35}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        Engine::Object& object = Engine::CreateObject("Point" + std::to_string(i));
        object.GetTransform().SetPosition(places[i]);
        points.push_back(&object.AddComponent<Point>());
    }
    // The other two points keep their default kind, which has to be one that moves, as the body is
    // expected to arrive at every place.
    points[1]->targetMovementType = MovementType::Running;

    std::vector<std::string> heard;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point* next = i + 1 < points.size() ? points[i + 1] : nullptr;
        // Fired before the move to that point starts, so the tracker already names the point being
        // walked to and the one after it. The last point has null as its next.
        bus.Fire(PointChanged{.Current = *points[i], .Next = next});
        EXPECT_EQ(tracker->GetLastUpdatedPoint(), points[i]);
        EXPECT_EQ(tracker->GetNextPoint(), next);
        Finish(executor->Move(points[i]->targetMovementType, points[i]->GetTransform().GetPosition()));
        ExpectNear(Body().GetPosition(), places[i]);
    }
}

TEST_F(PlayerMoves, TheTrackedSpeedIsToldOnlyWhenItChangesEnough) {
    std::vector<float> told;
    speed->OnSpeedChanged.Add(this, [&](float value) { told.push_back(value); });
    app.RunFor(1.0);
    EXPECT_TRUE(told.empty()) << "standing still from the start";

    Finish(executor->Move(MovementType::Running, {0, 0, 40}));  // 3 s for 40 units
    ASSERT_FALSE(told.empty());
    // 40 units in 3 s is about 13.3 units a second.
    EXPECT_NEAR(told.back(), 40.0F / 3.0F, 0.5F);
    const std::size_t whileRunning = told.size();
    app.RunFor(1.0);
    EXPECT_GT(told.size(), whileRunning);
    EXPECT_FLOAT_EQ(told.back(), 0.0F) << "stopped, and told so";
    // Neighbouring reports must differ by more than the threshold of 0.1, so small changes are
    // held back until they add up.
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_GT(std::abs(told[i] - told[i - 1]), 0.1F);
    }
}

TEST_F(PlayerMoves, TheTrackedSpeedIsTheWayCoveredInTheLastSixTenthsOfASecondOverThatTime) {
    std::vector<float> told;
    speed->OnSpeedChanged.Add(this, [&](float value) { told.push_back(value); });
    // One physics step a frame, the body pushed on by hand before each.
    const auto steps = [&](int count, float stride) {
        told.clear();
        for (int step = 0; step < count; ++step) {
            Body().SetPosition(Body().GetPosition() + Vector3(0, 0, stride));
            // A frame exactly one physics step long, so that each push of the body is seen by one
            // measurement.
            app.loop.RunFrame(Engine::Clock::physicsStep);
        }
    };
    // Each step adds 0.1 units to a 0.6 s window, so the speed rises by 0.1 / 0.6 = 1/6, above the
    // threshold, and is told. After 30 steps the window holds 3 units, which is 5 units a second,
    // and the last ten steps change nothing.
    steps(40, 0.1F);
    EXPECT_EQ(told.size(), 30U) << "a rise of 1/6 a step, until 30 steps fill the window";
    ASSERT_FALSE(told.empty());
    EXPECT_NEAR(told.front(), 0.1F / 0.6F, 1e-4F);
    EXPECT_NEAR(told.back(), 5.0F, 1e-4F);

    // The same in reverse: the full window loses one moving step at a time, and 30 reports take
    // the speed from 5 back to 0.
    steps(40, 0.0F);
    EXPECT_EQ(told.size(), 30U);
    ASSERT_FALSE(told.empty());
    EXPECT_FLOAT_EQ(told.back(), 0.0F);

    // 0.05 / 0.6 is about 0.083, under the threshold, while two steps make 0.167. Twelve steps
    // therefore give six reports and end at 0.6 / 0.6 = 1.
    steps(12, 0.05F);  // a rise of 1/12 a step is told every other step
    EXPECT_EQ(told.size(), 6U);
    ASSERT_FALSE(told.empty());
    EXPECT_NEAR(told.back(), 1.0F, 1e-4F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
