/*
 * Pins down how tweens behave over time: when they read their start, when they end, and which
 * callbacks run on the way. A tween is made by a static call, configured through chained setters
 * and then stepped by the frames the test runs. The returned handle can still kill, rewind or
 * await it. Most tests move one transform with a linear ease, so an expected value is the elapsed
 * share of the duration times the distance. Counters and lists of strings record callbacks, and
 * their order is part of what is checked.
 */
#include "engine/tween/tween.h"

#include "engine/async/task.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "support/log_capture.h"
#include "tween_fixture.h"

namespace Engine {
namespace {

using TweenSemantics = Testing::TweenTest;

/// Counts the frames of awaiting coroutines that were freed.
struct FrameWitness {
    int* freed;
    ~FrameWitness() { ++*freed; }
};

// The handle and the name are taken by value so that they live in the coroutine frame across the
// suspension; steps must outlive the task.
Task<> Await(Tween tween, std::vector<std::string>* steps, std::string name) {
    co_await tween;
    steps->push_back(name);
}

// Tells two endings apart: resumed rises only if the await returns, while freed rises as well when
// the frame is destroyed during the wait.
Task<> AwaitWatched(Tween tween, int* freed, int* resumed) {
    const FrameWitness witness{freed};
    co_await tween;
    ++*resumed;
}

TEST_F(TweenSemantics, TheStartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Transform& moved = NewTransform();
    Tween::MoveX(moved, 10.0F, 0.5F).SetEase(Ease::Linear).SetDelay(0.25F);
    moved.SetPosition({2.0F, 0.0F, 0.0F});
    app.RunFor(0.1);
    EXPECT_EQ(moved.GetPosition().x, 2.0F) << "nothing moves during the delay";
    moved.SetPosition({4.0F, 0.0F, 0.0F});
    // At 0.5 s the delay is over and half of the 0.5 s run is done. The start was read as 4, so x
    // is 4 + (10 - 4) / 2 = 7; a start read at creation would have been 0.
    app.RunFor(0.15 + 0.25);
    EXPECT_NEAR(moved.GetPosition().x, 7.0F, 1e-3F);
}

TEST_F(TweenSemantics, NothingCompletesInsideTheCreatingCallEvenAtDurationZero) {
    Transform& moved = NewTransform();
    int completions = 0;
    int kills = 0;
    Tween chained;
    const Tween tween = Tween::MoveX(moved, 3.0F, 0.0F)
                            .OnComplete([&] {
                                ++completions;
                                // Made inside a completion callback, so it must wait for the next
                                // frame even though its duration is zero.
                                chained = Tween::MoveY(moved, 1.0F, 0.0F);
                            })
                            .OnKill([&] { ++kills; });
    Tween::DelayedCall(0.0F, [&] { ++completions; });
    EXPECT_TRUE(tween.IsAlive());
    EXPECT_EQ(moved.GetPosition().x, 0.0F);
    EXPECT_EQ(completions, 0);

    app.Frames();
    EXPECT_EQ(moved.GetPosition().x, 3.0F);
    // One completion comes from the move and one from the delayed call.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_TRUE(chained.IsAlive()) << "a tween made during a step first moves in the next one";
    EXPECT_EQ(moved.GetPosition().y, 0.0F);
    app.Frames();
    EXPECT_EQ(moved.GetPosition().y, 1.0F);
}

TEST_F(TweenSemantics, CompletionRunsOnlyOnFinishingAndTheKillCallbackRunsOnBothInsideTheCall) {
    Transform& moved = NewTransform();
    std::vector<std::string> heard;
    Tween::MoveX(moved, 1.0F, 0.1F)
        .OnComplete([&] { heard.emplace_back("replaced"); })
        .OnComplete([&] { heard.emplace_back("completed"); })
        .OnKill([&] { heard.emplace_back("finished, killed"); });
    const Tween killed = Tween::MoveY(moved, 1.0F, 0.1F).OnComplete([&] { heard.emplace_back("never"); }).OnKill([&] {
        heard.emplace_back("killed");
    });
    // One frame of 1/60 s leaves both 0.1 s tweens unfinished, so the kill below catches one in
    // mid-run.
    app.Frames();
    killed.Kill();
    // Marks the moment Kill returns; "killed" standing before it in the list proves that the
    // callback ran inside the call.
    heard.emplace_back("after the kill");
    app.RunFor(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"killed", "after the kill", "completed", "finished, killed"}));
}

TEST_F(TweenSemantics, KillsByHandleTargetOrIdWithOrWithoutCompletingFirst) {
    struct Way {
        const char* name;
        // Returns how many tweens were killed. The handle way has no count to pass on, so it
        // returns 1 to fit the shared check.
        std::function<int(const Tween&, Object&, bool)> kill;
    };
    const Way ways[] = {
        {"handle",
         [](const Tween& tween, Object&, bool complete) {
             tween.Kill(complete);
             return 1;
         }},
        {"target", [](const Tween&, Object& object, bool complete) { return Tween::KillTweensOf(object, complete); }},
        {"id", [](const Tween&, Object&, bool complete) { return Tween::KillById("fall", complete); }},
    };
    for (const Way& way : ways) {
        for (const bool complete : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (complete ? ", completing" : ""));
            Object& object = CreateObject(way.name);
            int completions = 0;
            int kills = 0;
            const Tween tween = Tween::MoveX(object.GetTransform(), 4.0F, 1.0F)
                                    .SetEase(Ease::Linear)
                                    .SetId("fall")
                                    .SetTarget(object)
                                    .OnComplete([&] { ++completions; })
                                    .OnKill([&] { ++kills; });
            // Moves the same transform but has another id and no SetTarget, so killing by object
            // or by id must leave it running.
            const Tween bystander = Tween::MoveY(object.GetTransform(), 4.0F, 1.0F).SetId("stay");
            // Six frames are 0.1 s of a 1 s run over 4, so a plain kill leaves x at 0.4, while a
            // completing one jumps to 4.
            app.Frames(6);
            EXPECT_EQ(way.kill(tween, object, complete), 1);
            EXPECT_NEAR(object.GetTransform().GetPosition().x, complete ? 4.0F : 0.4F, 1e-3F);
            EXPECT_EQ(completions, complete ? 1 : 0);
            EXPECT_EQ(kills, 1);
            EXPECT_FALSE(tween.IsAlive());
            EXPECT_TRUE(bystander.IsAlive());
            bystander.Kill();
        }
    }
}

TEST_F(TweenSemantics, AwaitingEndsWhenTheTweenFinishesOrIsKilled) {
    Transform& moved = NewTransform();
    std::vector<std::string> steps;
    const Tween finishing = Tween::MoveX(moved, 1.0F, 0.1F).OnKill([&] { steps.emplace_back("kill callback"); });
    const Tween killed = Tween::MoveY(moved, 1.0F, 1.0F);
    const Task<> awaitsFinish = Await(finishing, &steps, "finished");
    const Task<> awaitsKill = Await(killed, &steps, "killed");
    // Taken while the tween is still alive, so it covers a task that has to wait and then succeeds
    // on a kill.
    const Task<> asTask = killed.AsTask();

    killed.Kill();
    // The waiting coroutine resumes inside Kill, before any further frame runs.
    EXPECT_EQ(steps, (std::vector<std::string>{"killed"}));
    EXPECT_TRUE(asTask.IsSucceeded());
    app.RunFor(0.2);
    // On a natural finish the kill callback runs before the awaiting coroutine goes on.
    EXPECT_EQ(steps, (std::vector<std::string>{"killed", "kill callback", "finished"}));
    EXPECT_TRUE(awaitsFinish.IsSucceeded());
    EXPECT_TRUE(Await(finishing, &steps, "ended already").IsSucceeded()) << "an ended tween does not suspend";
}

TEST_F(TweenSemantics, ATweenMayKillItselfFromItsOwnUpdate) {
    Transform& moved = NewTransform();
    int updates = 0;
    int kills = 0;
    int completions = 0;
    const Tween quitter = Tween::MoveX(moved, 1.0F, 1.0F).SetEase(Ease::Linear);
    quitter
        .OnUpdate([&, quitter] {
            if (++updates == 3) {
                quitter.Kill();
            }
        })
        .OnKill([&] { ++kills; })
        .OnComplete([&] { ++completions; });
    const Tween finisher = Tween::MoveY(moved, 2.0F, 1.0F).OnComplete([&] { ++completions; });
    // Completing from inside its own update must jump y to the end value and count one completion,
    // the only one expected here.
    finisher.OnUpdate([finisher] { finisher.Kill(true); });

    app.Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 1);
    // The third update ends the tween at once, so x stays at three frames' worth of a move of 1
    // per second.
    EXPECT_NEAR(moved.GetPosition().x, 3.0F / 60.0F, 1e-5F);
    EXPECT_EQ(moved.GetPosition().y, 2.0F);
    EXPECT_EQ(tweens.CountAlive(), 0U);
}

TEST_F(TweenSemantics, RewindGoesBackToTheStartAndWaitsUntilPlayedAgain) {
    Transform& moved = NewTransform();
    moved.SetPosition({1.0F, 0.0F, 0.0F});
    const Tween tween = Tween::MoveX(moved, 5.0F, 0.5F).SetEase(Ease::Linear).SetDelay(0.1F);
    // After the 0.1 s delay, 0.25 s of the 0.5 s run have passed, which is halfway from 1 to 5.
    app.RunFor(0.35);
    EXPECT_NEAR(moved.GetPosition().x, 3.0F, 1e-3F);

    // Writes the start value within the call and leaves the tween alive but not playing, which is
    // why Restart can still use it.
    tween.Rewind();
    EXPECT_EQ(moved.GetPosition().x, 1.0F);
    EXPECT_FALSE(tween.IsPlaying());
    app.RunFor(1.0);
    EXPECT_EQ(moved.GetPosition().x, 1.0F);

    tween.Restart();
    app.RunFor(0.1);
    EXPECT_NEAR(moved.GetPosition().x, 1.0F, 1e-3F) << "the delay counts again";
    app.RunFor(0.5);
    EXPECT_EQ(moved.GetPosition().x, 5.0F);
    EXPECT_FALSE(tween.IsAlive());
}

TEST_F(TweenSemantics, AHandleToAnEndedTweenIsHarmless) {
    Transform& moved = NewTransform();
    const Tween ended = Tween::MoveX(moved, 1.0F, 0.0F);
    app.Frames();
    ASSERT_FALSE(ended.IsAlive());
    // Made after the first tween ended, so that every call below through the old handle has a live
    // tween it could wrongly touch.
    const Tween fresh = Tween::MoveY(moved, 1.0F, 1.0F);
    // Setters on an ended handle still return something to chain on, and the callback given here
    // must not be kept or run.
    ended.SetEase(Ease::InBack).SetDelay(1.0F).SetLoops(3).OnComplete([] { FAIL(); }).Pause();
    ended.Play();
    ended.Rewind();
    ended.Restart();
    ended.Kill(true);
    EXPECT_TRUE(ended.AsTask().IsSucceeded());
    EXPECT_TRUE(fresh.IsPlaying()) << "the ended tween's slot went to a new tween, which the old handle must not reach";
    // A default handle that refers to no tween accepts the same calls.
    Tween().Kill();

    // Serial numbers do not repeat in another application either.
    const Tweens next(app.GetClock());
    const Tween elsewhere = Tween::DelayedCall(1.0F, [] {});
    // No frame runs between creating elsewhere and the check, so only this kill could have ended
    // it.
    ended.Kill();
    EXPECT_TRUE(elsewhere.IsAlive());
}

TEST_F(TweenSemantics, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Object& doomed = CreateObject("Doomed");
    Object& struckLater = CreateObject("Struck later in the same pass");
    float value = 0.0F;
    int callbacks = 0;
    int updates = 0;
    int freed = 0;
    int resumed = 0;
    // Shared by the callbacks of all the tweens below; it must stay at zero, because losing the
    // target runs neither completion nor kill callbacks.
    const auto count = [&callbacks] { ++callbacks; };
    const Tween move =
        Tween::Move(doomed.GetTransform(), Vector3(1.0F), 1.0F).OnUpdate([&] { ++updates; }).OnKill(count);
    // A getter and a setter do not reveal which object they serve, so the target has to be named
    // for the tween to end with it.
    Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0F, 1.0F)
        .SetTarget(doomed)
        .OnKill(count);
    // Only one part moves the doomed object, yet the whole sequence ends, including its callback
    // and the part that moves the bystander.
    Tween::Sequence()
        .Append(Tween::Scale(doomed.GetTransform(), 2.0F, 0.5F))
        .AppendCallback(count)
        .Append(Tween::MoveX(CreateObject("Bystander").GetTransform(), 1.0F, 0.5F))
        .OnKill(count);
    Tween::DelayedCall(0.5F, count).SetTarget(doomed.GetTransform());
    const Task<> awaiter = AwaitWatched(move, &freed, &resumed);
    app.Frames(3);
    // Destroys an object while tweens are being stepped. It is made before the tween that moves
    // that object, whose turn comes later in the same pass.
    Tween::DelayedCall(0.0F, [&] { app.world.DestroyImmediate(struckLater); });
    const Tween struck = Tween::Move(struckLater.GetTransform(), Vector3(1.0F), 1.0F).OnKill(count);

    Destroy(doomed);
    app.Frames();
    // Sampled after the frame that follows Destroy, so the test does not depend on whether an
    // update still ran during that frame.
    const int updatesBefore = updates;
    // Longer than the longest tween here, 1 s, so a callback that was merely postponed would be
    // heard.
    app.RunFor(1.5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(updates, updatesBefore);
    // Losing the target cancels the waiting task instead of resuming it: its frame is freed once
    // and the line after the await does not run.
    EXPECT_TRUE(awaiter.IsCancelled());
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(struck.IsAlive());
    EXPECT_EQ(tweens.CountAlive(), 0U);
    move.Kill(true);
}

TEST_F(TweenSemantics, RelativeAndFromValuesPlaceTheStartAndTheEnd) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        // The x expected before any frame has run: From writes its start value inside the creating
        // call, while the other forms leave the object at 1.
        float atOnce;
        float atEnd;
    };
    const Case cases[] = {
        {"absolute", [](Transform& t) { return Tween::MoveX(t, 5.0F, 0.25F); }, 1.0F, 5.0F},
        {"relative", [](Transform& t) { return Tween::MoveX(t, 5.0F, 0.25F).SetRelative(); }, 1.0F, 6.0F},
        {"from", [](Transform& t) { return Tween::MoveX(t, 5.0F, 0.25F).From(); }, 5.0F, 1.0F},
        {"relative from", [](Transform& t) { return Tween::MoveX(t, 5.0F, 0.25F).SetRelative().From(); }, 6.0F, 1.0F},
        {"from a value", [](Transform& t) { return Tween::MoveX(t, 5.0F, 0.25F).From(3.0F); }, 3.0F, 5.0F},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Transform& moved = NewTransform(test.name);
        moved.SetPosition({1.0F, 0.0F, 0.0F});
        // With x at 1, "relative from" starts at 1 + 5 = 6 and runs back to 1; "from a value"
        // starts at 3 and keeps 5 as its end.
        test.make(moved);
        EXPECT_EQ(moved.GetPosition().x, test.atOnce);
        // Passes the 0.25 s duration, so the end value can be compared exactly.
        app.RunFor(0.3);
        EXPECT_EQ(moved.GetPosition().x, test.atEnd);
    }
}

TEST_F(TweenSemantics, TwoAdditiveMovesOfOnePositionCombine) {
    Transform& moved = NewTransform();
    moved.SetPosition({1.0F, 0.0F, 0.0F});
    Tween::Move(moved, {2.0F, 0.0F, 0.0F}, 0.5F).SetEase(Ease::Linear).SetRelative().SetAdditive();
    // InBack first dips below its start, so the two moves add up only if each applies its own
    // change instead of writing a whole position.
    Tween::Move(moved, {0.0F, 3.0F, 0.0F}, 0.25F).SetEase(Ease::InBack).SetRelative().SetAdditive();
    app.RunFor(0.25);
    // The first move is halfway, 1 + 1 = 2 in x, and the second has finished its 3 in y.
    Testing::ExpectNear(moved.GetPosition(), {2.0F, 3.0F, 0.0F}, 1e-3F);
    app.RunFor(0.3);
    Testing::ExpectNear(moved.GetPosition(), {3.0F, 3.0F, 0.0F}, 1e-5F);
}

TEST_F(TweenSemantics, LoopsRestartRunBackOrGoOnFromTheirEnd) {
    struct Case {
        LoopType type;
        int count;
        // At 0.25 s a run of 0.2 s is over and the next is a quarter done: 0.25 when restarted, 1
        // - 0.25 = 0.75 on the way back, 1 + 0.25 = 1.25 when going on from the end.
        float quarterIntoSecondRun;
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 0.25F, 1.0F},
        {LoopType::Yoyo, 2, 0.75F, 0.0F},
        {LoopType::Yoyo, 3, 0.75F, 1.0F},
        {LoopType::Incremental, 3, 1.25F, 3.0F},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << EnumName(test.type) << " " << test.count);
        Transform& moved = NewTransform();
        int completions = 0;
        Tween::MoveX(moved, 1.0F, 0.2F).SetEase(Ease::Linear).SetLoops(test.count, test.type).OnComplete([&] {
            ++completions;
        });
        app.RunFor(0.25);
        EXPECT_NEAR(moved.GetPosition().x, test.quarterIntoSecondRun, 1e-4F);
        // Brings the total to 0.05 s past the last run; for three runs that is 0.6 + 0.05 s.
        app.RunFor(0.2 * test.count - 0.25 + 0.05);
        EXPECT_EQ(moved.GetPosition().x, test.atEnd);
        // Completion belongs to the whole tween and not to each of its runs.
        EXPECT_EQ(completions, 1);
    }

    Transform& endless = NewTransform();
    const Tween forever = Tween::MoveX(endless, 1.0F, 0.1F).SetLoops(-1, LoopType::Yoyo);
    // 20.5 runs of 0.1 s: the tween is in its 21st run, which goes forward, so completing it lands
    // on 1. Stopping one run earlier or later would give 0.
    app.RunFor(2.05);
    EXPECT_TRUE(forever.IsPlaying());
    forever.Kill(true);
    EXPECT_EQ(endless.GetPosition().x, 1.0F) << "an endless tween completes at the end of the run it is in";
}

TEST_F(TweenSemantics, PhysicsTweensStepWithThePhysicsAndRealTimeOnesIgnoreTheTimeScale) {
    Transform& physics = NewTransform("physics");
    Transform& game = NewTransform("game");
    Transform& real = NewTransform("real");
    Tween::MoveX(physics, 1.0F, 0.2F).SetEase(Ease::Linear).SetUpdate(UpdateMode::Physics);
    Tween::MoveX(game, 1.0F, 0.2F).SetEase(Ease::Linear);
    Tween::MoveX(real, 1.0F, 0.2F).SetEase(Ease::Linear).SetUpdate(UpdateMode::RealTime);
    // Three frames are 0.05 s, which holds two whole physics steps: 0.04 / 0.2 = 0.2, against 0.05
    // / 0.2 = 0.25 for the game tween.
    app.Frames(3);
    EXPECT_NEAR(physics.GetPosition().x, 0.2F, 1e-5F) << "two steps of 0.02 s in three frames";
    EXPECT_NEAR(game.GetPosition().x, 0.25F, 1e-5F);

    app.GetClock().SetTimeScale(0.0F);
    app.Frames(3);
    EXPECT_NEAR(physics.GetPosition().x, 0.2F, 1e-5F);
    EXPECT_NEAR(game.GetPosition().x, 0.25F, 1e-5F);
    // Six frames of real time, 0.1 s of 0.2 s, have passed for this one although the scale was
    // zero for the last three.
    EXPECT_NEAR(real.GetPosition().x, 0.5F, 1e-5F);

    std::vector<std::string> heard;
    app.GetClock().SetTimeScale(0.5F);
    Tween::DelayedCall(0.5F, [&] { heard.emplace_back("game"); });
    Tween::DelayedCall(0.5F, [&] { heard.emplace_back("real"); }).SetUpdate(UpdateMode::RealTime);
    // RunFor counts real seconds: at half speed 0.55 s is only 0.275 s of game time, and the game
    // call needs 1 s to come due.
    app.RunFor(0.55);
    EXPECT_EQ(heard, (std::vector<std::string>{"real"}));
    app.RunFor(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenSemantics, AnErrorInACallbackOrASetterIsLoggedAndTheOtherTweensGoOn) {
    const Testing::LogCapture log;
    Transform& moved = NewTransform();
    // Shared by the kill callbacks of both failing tweens; a total of 1 means that just one of the
    // two endings runs its callback.
    int kills = 0;
    Tween::DelayedCall(0.0F, [] { throw Error("callback broke"); }).OnKill([&kills] { ++kills; });
    const Tween broken =
        Tween::To<float>([] { return 0.0F; }, [](float) { throw Error("setter broke"); }, 1.0F, 1.0F).OnKill([&kills] {
            ++kills;
        });
    Tween::MoveX(moved, 1.0F, 0.1F);
    app.RunFor(0.2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "callback broke"));
    // One error for each failing tween. Some 12 frames run here, so a tween that went on calling
    // its broken setter would log many more.
    EXPECT_EQ(log.GetTexts(Log::Level::Error).size(), 2U) << "a failing setter ends its tween at once";
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(broken.IsAlive());
    EXPECT_EQ(moved.GetPosition().x, 1.0F);
}

TEST_F(TweenSemantics, MisuseSaysWhatToDo) {
    Transform& moved = NewTransform();
    const Tween begun = Tween::MoveX(moved, 1.0F, 1.0F);
    const Sequence begunSequence = Tween::Sequence().AppendInterval(1.0F);
    const Tween inner = Tween::MoveY(moved, 1.0F, 1.0F);
    // Allowed because inner has not started yet; from here on the sequence owns its timing, which
    // is why killing inner alone throws below.
    Tween::Sequence().Append(inner);
    // This frame starts the tweens above, and having started is what makes the first two calls
    // below an error.
    app.Frames();
    EXPECT_THROW(begunSequence.Append(Tween::MoveZ(moved, 1.0F, 1.0F)), Error);
    EXPECT_THROW(Tween::Sequence().Append(begun), Error);
    EXPECT_THROW(Tween::Sequence().Append(Tween::MoveZ(moved, 1.0F, 1.0F).SetLoops(-1)), Error);
    EXPECT_THROW(Tween::Sequence().SetLoops(2, LoopType::Incremental), Error);
    EXPECT_THROW(inner.Kill(), Error);
    // The tween animates a single float, so a vector start value does not fit it.
    EXPECT_THROW(Tween::MoveX(moved, 1.0F, 1.0F).From(Vector3(1.0F)), Error);
    // The order matters: SetRelative before From is accepted, but From has already placed the
    // start, so it cannot become relative afterwards.
    EXPECT_THROW(Tween::MoveX(moved, 1.0F, 1.0F).From().SetRelative(), Error);
    EXPECT_THROW(Tween::PunchScale(moved, 1.0F, 1.0F).From(), Error);
}

}  // namespace
}  // namespace Engine
