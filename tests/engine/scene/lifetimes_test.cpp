/*
 * Exercises what happens to coroutines, event listeners, references and described types when their
 * owners go away, hide or are copied. The tests with a world start work on a component, let frames
 * pass, then destroy or deactivate the object and check that nothing of its owner runs late. Local
 * witnesses inside the coroutines report to a tally when a coroutine frame is freed, so a leaked
 * frame shows up as a missing count. The event tests need no world, because a listener's owner
 * there is a plain referable value.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/scene/component.h"
#include "support/test_world.h"

namespace Engine {
namespace {

/// Counts what runs after its owner has gone, and the frames whose destructors ran.
struct Tally {
    int lateCalls = 0;
    int framesFreed = 0;
};

// Held as a local in a coroutine, it is destroyed with the coroutine's frame, whether the body
// finishes or is dropped while suspended. That makes a freed frame countable even when no later
// line of the body runs.
struct FrameWitness {
    Tally* tally;
    ~FrameWitness() { ++tally->framesFreed; }
};

// Offers one coroutine of each kind plus a listener. Each line after a long wait raises lateCalls,
// so a resumption after the component has gone can't pass unnoticed. The tally must be set before
// a coroutine starts, since the witness copies the pointer at once.
class Busy final : public Component {
public:
    Tally* tally = nullptr;

    Task<> WaitFor(Task<> other) {
        const FrameWitness witness{tally};
        co_await other;
        ++tally->lateCalls;
    }
    Routine Tick() {
        const FrameWitness witness{tally};
        // The loop has no exit of its own, so the frame is freed only when the routine is ended
        // from outside.
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    FireAndForget Sleep() {
        const FrameWitness witness{tally};
        co_await Seconds(5);
        ++tally->lateCalls;
    }
    void Hear() { ++tally->lateCalls; }

    int ticks = 0;
};

// A free function with no component behind it: nothing ties it to the destroyed object except the
// task it awaits, so it can end only through that task's cancellation.
Task<> AwaitOther(Task<> other, Tally* tally) {
    const FrameWitness witness{tally};
    co_await other;
    ++tally->lateCalls;
}

TEST(Lifetimes, DestroyingAnObjectEndsItsCoroutinesRoutinesAndListenersQuietly) {
    Testing::TestWorld app;
    Tally tally;
    Event<> signal;
    CompletionSource<> never;

    Object& object = CreateObject("Busy");
    Busy& busy = object.AddComponent<Busy>();
    busy.tally = &tally;
    // The two tasks form a chain: never holds up member, and member holds up dependant. Destroying
    // the component has to cancel the first link, and the cancellation has to travel on to the
    // second.
    const Task<> member = busy.WaitFor(never.GetTask());
    const Task<> dependant = AwaitOther(member, &tally);
    busy.Tick();
    busy.Sleep();
    signal.Add(&busy, &Busy::Hear);
    app.Frames(2);
    // Tick runs up to its first NextFrame when called, without counting, so two frames give
    // exactly two ticks.
    EXPECT_EQ(busy.ticks, 2);

    Destroy(object);
    app.Frames();
    // The four frames are those of WaitFor, AwaitOther, Tick and Sleep.
    EXPECT_EQ(tally.framesFreed, 4);
    EXPECT_TRUE(member.IsCancelled());
    EXPECT_TRUE(dependant.IsCancelled());

    // Everything the coroutines and the listener were waiting for now happens: the result arrives,
    // the event is raised, and six seconds outlast the five of Sleep. Any survivor would raise
    // lateCalls here.
    never.SetResult();
    signal.Raise();
    app.RunFor(6);
    EXPECT_EQ(tally.lateCalls, 0);
    EXPECT_EQ(signal.CountListeners(), 0U);
}

TEST(Lifetimes, AStaleReferenceIsFalseAndThrowsWhenUsed) {
    Testing::TestWorld app;
    Object& object = CreateObject("Short-lived");
    const Ref<Transform> transform(object.GetTransform());
    const Ref<Object> reference(object);
    // Never pointed at anything, unlike the two references above, which lose their target. Using
    // it must still throw instead of reading through null.
    const Ref<Busy> empty;
    EXPECT_TRUE(reference);
    Destroy(object);
    EXPECT_TRUE(reference) << "destruction waits for the end of the frame";
    app.Frames();
    EXPECT_FALSE(reference);
    EXPECT_FALSE(transform);
    EXPECT_EQ(reference.Get(), nullptr);
    // A stale reference gives null from Get but throws from the arrow, so callers can either test
    // first or rely on the exception.
    EXPECT_THROW((void)reference->GetName(), StaleReferenceError);
    EXPECT_THROW((void)empty->ticks, Error);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Lifetimes, ARoutineRunsItsFirstStepAtOnceAndEndsOnDeactivation) {
    Testing::TestWorld app;
    Tally tally;
    Object& object = CreateObject("Ticker");
    Busy& busy = object.AddComponent<Busy>();
    busy.tally = &tally;
    Routine routine = busy.Tick();
    EXPECT_TRUE(routine.IsRunning());
    app.Frames(3);
    object.SetActive(false);
    // Checked without a frame in between: deactivation ends the routine and frees its frame during
    // the SetActive call.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(tally.framesFreed, 1);
    // Stopping a routine that has already ended must do no harm, and activating the object again
    // must not revive it, so ticks stays at the 3 reached before.
    routine.Stop();
    object.SetActive(true);
    app.Frames(2);
    EXPECT_EQ(busy.ticks, 3);

    Routine second = busy.Tick();
    // Stopped before any frame passes, so the second routine never gets beyond its first wait and
    // adds no tick.
    second.Stop();
    EXPECT_FALSE(second.IsRunning());
    app.Frames();
    EXPECT_EQ(busy.ticks, 3);
}

/// Notes when each kind of coroutine is done with a wait of one second.
class Sleeper final : public Component {
public:
    Routine Nap() {
        co_await Seconds(1.0);
        routineDone = true;
    }
    FireAndForget Doze() {
        co_await Seconds(1.0);
        coroutineDone = true;
    }

    bool routineDone = false;
    bool coroutineDone = false;
};

TEST(Lifetimes, ARoutineCountsGameTimeWhereOtherCoroutinesCountRealTime) {
    Testing::TestWorld app;
    Sleeper& sleeper = CreateObject("Sleeper").AddComponent<Sleeper>();
    // At half speed, 1.1 s of real time is 0.55 s of game time, so only Doze is done. After 2.1 s
    // in total, game time is 1.05 s and Nap is done too.
    app.GetClock().SetTimeScale(0.5F);
    sleeper.Nap();
    sleeper.Doze();
    app.RunFor(1.1);
    EXPECT_TRUE(sleeper.coroutineDone);
    EXPECT_FALSE(sleeper.routineDone) << "half a second of game time has passed";
    app.RunFor(1.0);
    EXPECT_TRUE(sleeper.routineDone);
}

// Changes the listener list from inside a raise. First removes itself and a listener that has not
// been reached yet, then raises the same event again, nested in the outer raise.
class Talker final : public Component {
public:
    Event<>* event = nullptr;
    std::vector<std::string>* heard = nullptr;
    int raises = 0;

    void First() {
        heard->push_back("first");
        event->Remove(this, &Talker::First);
        event->Remove(this, &Talker::Third);
        // Limits the nesting to one level even if the removal above were not to take effect until
        // the outer raise ends.
        if (++raises == 1) {
            event->Raise();
        }
    }
    void Second() { heard->push_back("second"); }
    void Third() { heard->push_back("third"); }
};

TEST(Lifetimes, ListenersMayUnsubscribeAndRaiseAgainDuringARaise) {
    Testing::TestWorld app;
    Event<> event;
    std::vector<std::string> heard;
    Talker& talker = CreateObject("Talker").AddComponent<Talker>();
    talker.event = &event;
    talker.heard = &heard;
    event.Add(&talker, &Talker::First);
    event.Add(&talker, &Talker::Second);
    event.Add(&talker, &Talker::Third);
    event.Raise();
    // The outer raise calls First, whose nested raise reaches just Second; the outer raise then
    // goes on to Second and skips the removed Third.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

/// An owner that a listener can belong to, built again in the same storage so that the new one has the old address.
struct Hearer final : Referable {
    void Hear() { ++heard; }
    int heard = 0;
};

TEST(Lifetimes, AListenerAtTheAddressOfAnOwnerThatWentHearsAndLeavesAsItsOwn) {
    Event<> event;
    std::optional<Hearer> owner;
    event.Add(&owner.emplace(), &Hearer::Hear);
    owner.reset();
    // The optional builds the new owner in the same storage, so both listeners have the same
    // address and method. Only the owner's lifetime tells them apart.
    Hearer& successor = owner.emplace();
    event.Add(&successor, &Hearer::Hear);
    event.Raise();
    event.Raise();
    EXPECT_EQ(successor.heard, 2) << "dropping the gone owner's listener must not drop the new one's";

    std::optional<Hearer> leaver;
    event.Add(&leaver.emplace(), &Hearer::Hear);
    leaver.reset();
    event.Add(&leaver.emplace(), &Hearer::Hear);
    event.Remove(&*leaver, &Hearer::Hear);
    event.Raise();
    EXPECT_EQ(leaver->heard, 0) << "removing takes the new owner's listener, not the gone one's";
    EXPECT_EQ(event.CountListeners(), 1U);
}

/// An event that outlives many owners and is never raised, such as one of a service that every level listens to,
/// lets go of their listeners as it grows, and keeps those whose owners live.
TEST(Lifetimes, AnEventThatIsNotRaisedLetsGoOfTheListenersOfOwnersThatWent) {
    // The count is not tied to one event, so the test compares against the value from before its
    // own event existed.
    const std::int64_t before = CountLiveEventListeners();
    Event<> event;
    Hearer staying;
    event.Add(&staying, &Hearer::Hear);
    // Each owner dies at the end of its pass, leaving a listener behind. Without clean-up while
    // adding, 101 listeners would be alive afterwards.
    for (int i = 0; i < 100; ++i) {
        std::optional<Hearer> passing;
        event.Add(&passing.emplace(), &Hearer::Hear);
    }
    EXPECT_LE(CountLiveEventListeners() - before, 10) << "the listeners of owners that went pile up";
    event.Raise();
    EXPECT_EQ(staying.heard, 1);
    EXPECT_EQ(event.CountListeners(), 1U);
}

/// Starts its ticking routine in its creation, and may hide its object right after.
class EarlyTicker final : public Component {
public:
    static void Describe(TypeBuilder<EarlyTicker>& type) { type.Field("hide", &EarlyTicker::hide); }

    bool hide = false;
    int ticks = 0;

protected:
    // The routine starts before the object is hidden, so hiding has to end a routine that was
    // begun within the same creation call.
    void Created() override {
        Tick();
        if (hide) {
            GetObject().SetActive(false);
        }
    }

private:
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

TEST(Lifetimes, ARoutineMayStartInCreationAndEndsWhenTheObjectHidesItself) {
    Testing::TestWorld app;
    const std::unique_ptr<Object> prototype = app.world.CreateTemplateObject("Early");
    prototype->AddComponent<EarlyTicker>();
    EarlyTicker& ticking = *Instantiate(*prototype).GetComponent<EarlyTicker>();
    // Set on the prototype between the two copies, so the first instance is created with hide
    // false and the second with hide true.
    prototype->GetComponent<EarlyTicker>()->hide = true;
    EarlyTicker& hidden = *Instantiate(*prototype).GetComponent<EarlyTicker>();
    app.Frames(3);
    EXPECT_EQ(ticking.ticks, 3);
    EXPECT_EQ(hidden.ticks, 0);
}

struct Title {
    std::string text;
};

/// A described base and a derived type that both say something of themselves.
class Plaque : public Component {
public:
    static void Describe(TypeBuilder<Plaque>& type) { type.MarkType(Title{"plaque"}).Field("size", &Plaque::size); }
    float size = 1.0F;
};

// Carries two type marks of different types, one before and one after its field, and shares the
// Title mark type with its base. This shows whether marks leak to a field or between base and
// derived type.
class BrassPlaque final : public Plaque {
public:
    static void Describe(TypeBuilder<BrassPlaque>& type) {
        type.Base<Plaque>().MarkType(Title{"brass"}).Field("shine", &BrassPlaque::shine).MarkType(7);
    }
    int shine = 0;
};

TEST(Lifetimes, ATypesOwnMarksStayWithItsDescriptionAndItsInstancesCopyEveryField) {
    const TypeInfo& brass = TypeOf<BrassPlaque>();
    ASSERT_NE(FindMark<Title>(brass.GetMarks()), nullptr);
    EXPECT_EQ(FindMark<Title>(brass.GetMarks())->text, "brass");
    EXPECT_EQ(*FindMark<int>(brass.GetMarks()), 7) << "a type mark after a field marks the type, not the field";
    EXPECT_TRUE(brass.FindField("shine")->marks.empty());
    EXPECT_EQ(FindMark<Title>(TypeOf<Plaque>().GetMarks())->text, "plaque") << "each type keeps its own";

    Testing::TestWorld app;
    const std::unique_ptr<Object> prototype = app.world.CreateTemplateObject("Plaque");
    BrassPlaque& original = prototype->AddComponent<BrassPlaque>();
    original.size = 2.5F;
    original.shine = 3;
    const BrassPlaque& copy = *Instantiate(*prototype).GetComponent<BrassPlaque>();
    // The size field is described by the base alone, so this also shows that instantiating copies
    // inherited fields.
    EXPECT_EQ(copy.size, 2.5F);
    EXPECT_EQ(copy.shine, 3);
}

}  // namespace
}  // namespace Engine
