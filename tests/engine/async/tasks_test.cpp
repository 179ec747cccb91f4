/*
 * Drives coroutines by hand through completion sources, and through frames of a test world, to pin
 * down when they resume, on which thread, and how errors and cancellation travel. Completing a
 * source resumes its waiters inside that very call, whereas timed waits and background results
 * need the world to run frames. Several tests compare counts of live frames, or note where one is
 * destroyed, to show that nothing is left waiting.
 */
#include <gtest/gtest.h>

#include "engine/async/background.h"
#include "engine/async/cancellation.h"
#include "engine/async/combinators.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/frame.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Engine {
namespace {

class TasksTest : public ::testing::Test {
protected:
    Testing::TestWorld app;
    std::vector<std::string> steps;
};

// Has no handling of its own, so an error or a cancellation of the input passes straight on to the
// returned task.
Task<int> Twice(Task<int> input) {
    co_return 2 * co_await input;
}

// The name and the task are taken by value because they have to live in the coroutine's frame
// across the wait; the list is only referred to and must outlive the task.
Task<> Record(std::vector<std::string>& steps, std::string name, Task<> wait) {
    steps.push_back(name + " waits");
    co_await wait;
    steps.push_back(name + " resumed");
}

TEST_F(TasksTest, StartsAtOnceAndResumesEveryWaiterInsideTheCompletingCall) {
    CompletionSource<> source;
    const Task<> first = Record(steps, "first", source.GetTask());
    const Task<> second = Record(steps, "second", source.GetTask());
    EXPECT_EQ(steps, (std::vector<std::string>{"first waits", "second waits"}));

    EXPECT_TRUE(source.SetResult());
    // Added after SetResult returns, so its place at the end of the list proves that both waiters
    // ran within the call, in the order in which they began to wait.
    steps.emplace_back("completed");
    EXPECT_FALSE(source.SetResult());
    EXPECT_EQ(steps, (std::vector<std::string>{"first waits", "second waits", "first resumed", "second resumed",
                                               "completed"}));
    EXPECT_TRUE(first.IsSucceeded() && second.IsSucceeded());
}

TEST_F(TasksTest, AwaitingAFinishedTaskDoesNotSuspend) {
    // No frame is run here: a finished input lets the coroutine reach its end before the call
    // returns.
    const Task<int> doubled = Twice(FromResult(21));
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.GetResult(), 42);
}

TEST_F(TasksTest, ErrorsReachTheAwaiterAndStaySilentWhenNobodyAwaits) {
    const Testing::LogCapture log;
    CompletionSource<int> source;
    const Task<int> doubled = Twice(source.GetTask());
    // The error is stored in the waiting task and thrown again by GetResult. Storing it logs
    // nothing.
    source.SetException(std::make_exception_ptr(Error("broken")));
    EXPECT_TRUE(doubled.IsFaulted());
    EXPECT_THROW(doubled.GetResult(), Error);
    EXPECT_TRUE(log.GetLines().empty());
}

// Returns no task that could hold the error, so whatever is thrown goes to the log and the hook.
FireAndForget Explode(Task<> wait) {
    co_await wait;
    throw Error("The fuse burnt down.");
}

TEST_F(TasksTest, AnErrorLeavingAFireAndForgetIsLoggedAndReachesTheHook) {
    const Testing::LogCapture log;
    int hooked = 0;
    const auto previous = Log::SetUnhandledErrorHook([&hooked](std::exception_ptr) { ++hooked; });
    CompletionSource<> source;
    Explode(source.GetTask());
    source.SetResult();
    // The hook refers to a local of this test, so the former one must be back before the test
    // ends. SetResult has already run the coroutine to its throw by now.
    Log::SetUnhandledErrorHook(previous);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The fuse burnt down."));
}

// "First" means the order of the list and not of time: b fails earlier, yet the error given is
// that of a, and only once both have ended.
TEST_F(TasksTest, WhenAllWaitsForEveryTaskThenFailsWithTheFirstError) {
    CompletionSource<> a;
    CompletionSource<> b;
    const Task<> all = WhenAll(std::vector<Task<>>{a.GetTask(), b.GetTask()});
    b.SetException(std::make_exception_ptr(Error("b")));
    EXPECT_FALSE(all.IsCompleted());
    a.SetException(std::make_exception_ptr(Error("a")));
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.GetResult();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "a");
    }
}

TEST_F(TasksTest, WhenAnyGivesThePositionOfTheFirstToFinish) {
    CompletionSource<> a;
    CompletionSource<> b;
    const Task<std::size_t> any = WhenAny(std::vector<Task<>>{a.GetTask(), b.GetTask()});
    b.SetResult();
    // Finishing later changes nothing; the result stays at position 1, that of b.
    a.SetResult();
    EXPECT_EQ(any.GetResult(), 1U);
}

/// A race ends its watchers with it: nothing is left waiting on a task that lost, which may never finish.
TEST_F(TasksTest, WhenAnyLeavesNothingWaitingOnTheTasksThatLost) {
    const std::int64_t frames = Frame::CountLive();
    CompletionSource<> never;
    CompletionSource<> winner;
    CompletionSource<> late;
    const Task<std::size_t> any = WhenAny(std::vector<Task<>>{never.GetTask(), winner.GetTask(), late.GetTask()});
    // One frame for the race and three for its watchers make 4.
    EXPECT_EQ(Frame::CountLive(), frames + 4) << "the race and a watcher on each task";
    winner.SetResult();
    EXPECT_EQ(any.GetResult(), 1U);
    // The frames are gone although the task is still held, so the result does not depend on them.
    // The late error below finds no watcher and leaves the result as it was.
    EXPECT_EQ(Frame::CountLive(), frames) << "a watcher still waits on a task that lost";
    late.SetException(std::make_exception_ptr(Error("late")));
    EXPECT_EQ(any.GetResult(), 1U);
}

/// Cancelled tasks drop out of a race without winning it, and a race that every task dropped out of is cancelled,
/// rather than waiting for ever; tasks that have ended before the race are in it at once.
TEST_F(TasksTest, WhenAnyIsCancelledOnceEveryTaskIs) {
    const std::int64_t frames = Frame::CountLive();
    CompletionSource<> first;
    CompletionSource<> second;
    const Task<std::size_t> any = WhenAny(std::vector<Task<>>{first.GetTask(), second.GetTask()});
    first.Cancel();
    // One cancelled task merely leaves the race, which goes on as long as another can still win.
    EXPECT_FALSE(any.IsCompleted());
    second.Cancel();
    EXPECT_TRUE(any.IsCancelled());
    EXPECT_EQ(Frame::CountLive(), frames);

    CompletionSource<> gone;
    gone.Cancel();
    EXPECT_TRUE(WhenAny(std::vector<Task<>>{gone.GetTask(), gone.GetTask()}).IsCancelled());
    // The cancelled task at position 0 is passed over and the finished one at position 1 wins at
    // once.
    EXPECT_EQ(WhenAny(std::vector<Task<>>{gone.GetTask(), CompletedTask()}).GetResult(), 1U);
    EXPECT_EQ(Frame::CountLive(), frames);
}

// Cancelling the awaited task ends the waiter at its co_await: its locals are destroyed, as the
// witness shows, but the code after the wait does not run.
TEST_F(TasksTest, ACancelledTaskCancelsItsWaitersQuietly) {
    struct Witness {
        bool& gone;
        ~Witness() { gone = true; }
    };
    bool gone = false;
    bool resumed = false;
    CompletionSource<> source;
    const auto waiter = [](Task<> wait, bool& goneFlag, bool& resumedFlag) -> Task<> {
        const Witness witness{goneFlag};
        co_await wait;
        resumedFlag = true;
    };
    const Task<> waiting = waiter(source.GetTask(), gone, resumed);
    source.Cancel();
    EXPECT_TRUE(waiting.IsCancelled());
    EXPECT_TRUE(gone);
    EXPECT_FALSE(resumed);
}

// Zero and negative times both wait for the next frame instead of going on at once, and a wait
// begun during a frame is not served in that same frame, or "a again" would come one frame too
// early.
TEST_F(TasksTest, WaitsOfZeroResumeInALaterFrameFirstInFirstOut) {
    const auto wait = [](std::vector<std::string>& log, std::string name, double seconds) -> FireAndForget {
        co_await Seconds(seconds);
        log.push_back(name);
        co_await Seconds(0);
        log.push_back(name + " again");
    };
    wait(steps, "a", 0);
    wait(steps, "b", -1);
    EXPECT_TRUE(steps.empty());
    app.Frames();
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    app.Frames();
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "a again", "b again"}));
}

TEST_F(TasksTest, PositiveWaitsCountRealTimeWhateverTheTimeScale) {
    app.GetClock().SetTimeScale(0.0F);
    bool done = false;
    const auto wait = [](bool& flag) -> FireAndForget {
        co_await Seconds(1.5);
        flag = true;
    };
    wait(done);
    // 1.45 seconds fall short of the 1.5 and the next 0.1 goes past them, so the check does not
    // hang on the exact frame. A time scale of 0 would hold the wait for ever if it counted scaled
    // time.
    app.RunFor(1.45);
    EXPECT_FALSE(done);
    app.RunFor(0.1);
    EXPECT_TRUE(done);
}

// Unlike a cancelled task, a cancelled token throws at the wait, so the coroutine can catch it and
// go on. This happens inside Cancel, before another frame is run.
TEST_F(TasksTest, ACancelledTokenEndsItsWaitWithCancelledError) {
    CancellationSource cancellation;
    bool cancelled = false;
    const auto wait = [](CancellationToken token, bool& flag) -> FireAndForget {
        try {
            co_await Seconds(10, token);
        } catch (const CancelledError&) {
            flag = true;
        }
    };
    wait(cancellation.GetToken(), cancelled);
    app.Frames(3);
    cancellation.Cancel();
    EXPECT_TRUE(cancelled);
    // Runs past the 10 seconds first asked for, so that a timer left behind by the ended wait
    // would come due here.
    app.RunFor(11);
}

TEST_F(TasksTest, UntilAsksOnceAFrameFromTheNextFrame) {
    int asked = 0;
    bool done = false;
    const auto wait = [](int& count, bool& flag) -> FireAndForget {
        // The condition is asked once right away, within the call, and then once in each frame: 1
        // after the call, 2 after one frame, and 3, which ends the wait, after the second.
        co_await Until([&count] { return ++count >= 3; });
        flag = true;
    };
    wait(asked, done);
    EXPECT_EQ(asked, 1);
    app.Frames();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(done);
    app.Frames();
    EXPECT_TRUE(done);
}

TEST_F(TasksTest, OnAVirtualClockBackgroundResultsLandInTheNextFrameHoweverSlowTheWork) {
    // Makes a frame wait for the background work, so the frame in which results land does not
    // depend on how long the threads take.
    app.scheduler.SetWaitForBackgroundWork(true);
    std::vector<std::int64_t> landed;
    // The coroutine reaches its captures through this lambda object, which must therefore outlive
    // the waits; calling it as a temporary would leave them dangling.
    const auto note = [&]() -> FireAndForget {
        const int slept = co_await RunInBackground([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return 30;
        });
        EXPECT_EQ(slept, 30);
        landed.push_back(app.GetClock().GetFrameCount());
    };
    const std::int64_t started = app.GetClock().GetFrameCount();
    note();
    note();
    app.Frames();
    EXPECT_EQ(landed, (std::vector<std::int64_t>{started + 1, started + 1}));
}

/// Where a coroutine ran each step, and on which thread its frame went.
struct Trail {
    std::vector<std::string> steps;
    // The default id stands for no thread, and so means that the frame still exists.
    std::thread::id destroyedOn;
};

/// Notes the thread on which the last holder lets it go: a coroutine's frame, which holds its parameters.
struct DestroyedOn {
    Trail& trail;
    ~DestroyedOn() { trail.destroyedOn = std::this_thread::get_id(); }
};

std::string Where(Scheduler& scheduler) {
    return scheduler.IsMainThread() ? "main" : "pool";
}

// Being a CoroutineOwner ties the coroutine to the object: destroying the Hopper cancels a Hop
// that is under way.
class Hopper final : public CoroutineOwner {
public:
    // The note is unnamed but still lives in the frame as a parameter, so its destructor tells
    // when and where the frame is destroyed.
    Task<int> Hop(Scheduler& scheduler, Trail& trail, bool stayAway, std::shared_ptr<DestroyedOn> /*note*/) {
        trail.steps.push_back(Where(scheduler));
        co_await ToThreadPool();
        trail.steps.push_back(Where(scheduler));
        // A hop to where the coroutine already is changes nothing. The two waits after it may be
        // used on a pool thread and come back to one, as the next step records.
        co_await ToThreadPool();
        co_await Seconds(0);
        co_await Seconds(0.01);
        trail.steps.push_back(Where(scheduler));
        if (!stayAway) {
            co_await ToMainThread();
            trail.steps.push_back(Where(scheduler));
            co_await ToMainThread();
        }
        // Reached on the pool thread if stayAway is set, yet the awaiter must be resumed, and the
        // frame destroyed, on the main thread.
        co_return 7;
    }
};

TEST_F(TasksTest, HopsMoveACoroutineToAPoolThreadAndBackAndItEndsOnTheMainThread) {
    app.scheduler.SetWaitForBackgroundWork(true);
    for (const bool stayAway : {false, true}) {
        SCOPED_TRACE(stayAway ? "ends on the pool" : "comes back");
        Hopper hopper;
        Trail trail;
        std::string resumedOn;
        const auto await = [&](Task<int> hop) -> FireAndForget {
            EXPECT_EQ(co_await hop, 7);
            resumedOn = Where(app.scheduler);
        };
        // The temporary pointer is gone after this statement, which leaves the coroutine's frame
        // as the last holder of the note.
        await(hopper.Hop(app.scheduler, trail, stayAway, std::make_shared<DestroyedOn>(trail)));
        app.Frames();
        const std::vector<std::string> expected = stayAway ? std::vector<std::string>{"main", "pool", "pool"}
                                                           : std::vector<std::string>{"main", "pool", "pool", "main"};
        EXPECT_EQ(trail.steps, expected);
        EXPECT_EQ(resumedOn, "main");
        EXPECT_EQ(trail.destroyedOn, std::this_thread::get_id());
    }
}

TEST_F(TasksTest, ACoroutineCancelledWhileAwayEndsOnTheMainThreadWithoutGoingOn) {
    Trail trail;
    Task<int> hop;
    {
        Hopper hopper;
        // The owner dies at the end of this block while the coroutine is away. Its frame is not
        // destroyed there and then, as the empty thread id below shows, but later on the main
        // thread.
        hop = hopper.Hop(app.scheduler, trail, false, std::make_shared<DestroyedOn>(trail));
    }
    EXPECT_EQ(trail.destroyedOn, std::thread::id());
    // Frames do not wait for the pool in this test, so it polls, with a limit of 100 frames in
    // case the task does not end.
    for (int frame = 0; frame < 100 && !hop.IsCompleted(); ++frame) {
        app.Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(hop.IsCancelled());
    // It stops at its first wait on the pool thread, wherever that found it, and never goes on at home.
    ASSERT_FALSE(trail.steps.empty());
    // The one "main" is the step before the first hop; a second would mean that the coroutine had
    // gone on after coming home.
    EXPECT_EQ(std::count(trail.steps.begin(), trail.steps.end(), "main"), 1);
    EXPECT_EQ(trail.destroyedOn, std::this_thread::get_id());
}

TEST_F(TasksTest, APoolThreadCannotWaitForAFrameOrAPendingTask) {
    app.scheduler.SetWaitForBackgroundWork(true);
    CompletionSource<> never;
    std::string frameError;
    std::string taskError;
    const auto tryWait = [](std::string& caught, Task<> wait) -> FireAndForget {
        co_await ToThreadPool();
        try {
            // A default Task is not valid and selects the wait for a frame; the other call passes
            // a task that stays pending.
            if (wait.IsValid()) {
                co_await wait;
            } else {
                co_await NextFrame();
            }
        } catch (const Error& refused) {
            caught = refused.what();
        }
    };
    tryWait(frameError, Task<>());
    tryWait(taskError, never.GetTask());
    app.Frames();
    // The refusal is thrown at the co_await itself, where the coroutine can catch it, and its text
    // names the hop that has to come first.
    EXPECT_NE(frameError.find("await ToMainThread()"), std::string::npos) << frameError;
    EXPECT_NE(taskError.find("await ToMainThread()"), std::string::npos) << taskError;
}

}  // namespace
}  // namespace Engine
