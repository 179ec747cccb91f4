/*
 * Exercises an event that serves three kinds of hearer: permanent listeners, one-time listeners
 * and coroutines that await its next call. Most tests write words into a shared journal, so that
 * one comparison checks both who was called and in what order. The permanent listeners go first in
 * an Invoke, then the one-time listeners and the waits. The remaining tests cover how
 * registrations end: by removal, by the death of their owner or of the event itself, and by a
 * listener that throws.
 */
#include "toolkit/animation/event_wrapper.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/async/fire_and_forget.h"
#include "engine/async/frame.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Journal = std::vector<std::string>;

/// A listener with an owner, which goes when the component does.
class Listener final : public Engine::Component {
public:
    Journal* journal = nullptr;
    // The journal pointer must be set before the first event arrives; there is no check for null
    // here.
    void Hear() { journal->push_back("component"); }
};

// The name is taken by value because the coroutine outlives the call while it waits. The wrapper
// and the journal are references, so both must live until it resumes or is cancelled.
Engine::FireAndForget AwaitAndNote(EventWrapper<>& wrapper, Journal& journal, std::string name) {
    co_await wrapper.Await();
    journal.push_back(std::move(name));
}

class EventWrappers : public ::testing::Test {
protected:
    auto Note(std::string text) {
        return [this, text = std::move(text)] { journal.push_back(text); };
    }

    Engine::Testing::TestWorld app;
    Journal journal;
    // Declared last and so destroyed first: waits still pending end while the journal they refer
    // to exists.
    EventWrapper<> wrapper;
};

TEST_F(EventWrappers, PermanentListenersRunEveryTimeAndOneTimeListenersOnce) {
    // With nobody registered this does nothing, and it leaves no trace for the later calls.
    wrapper.Invoke();
    wrapper.AddListener(this, Note("first"));
    wrapper.AddOneTimeListener(this, Note("once"));
    wrapper.AddListener(this, [this] {
        journal.push_back("second");
        // Added while the permanent listeners run: this same Invoke calls it.
        wrapper.AddOneTimeListener(this, Note("added by a permanent one"));
    });
    wrapper.AddOneTimeListener(this, [this] {
        journal.push_back("once again");
        // Added while the one-time listeners run: it waits for the next Invoke.
        wrapper.AddOneTimeListener(this, Note("added by a one-time one"));
    });

    wrapper.Invoke();
    EXPECT_EQ(journal, (Journal{"first", "second", "once", "once again", "added by a permanent one"}));
    journal.clear();
    wrapper.Invoke();
    // "once" and "once again" are spent. The entry added during the previous one-time round was
    // queued first, so it precedes the one that "second" adds again in this call.
    EXPECT_EQ(journal, (Journal{"first", "second", "added by a one-time one", "added by a permanent one"}));
}

TEST_F(EventWrappers, WaitsCompleteAtTheNextInvokeInTheirOrderAfterThePermanentListeners) {
    AwaitAndNote(wrapper, journal, "first wait");
    AwaitAndNote(wrapper, journal, "second wait");
    wrapper.AddListener(this, Note("permanent"));
    EXPECT_TRUE(journal.empty());

    wrapper.Invoke();
    // The permanent listener was registered after both waits and still comes first: the kind
    // decides before the order of registration does.
    EXPECT_EQ(journal, (Journal{"permanent", "first wait", "second wait"}));

    EventWrapper<int> attackPoint;
    // With an argument type, the wait yields the value that Invoke was given.
    const Engine::Task<int> index = attackPoint.Await();
    attackPoint.Invoke(2);
    ASSERT_TRUE(index.IsSucceeded());
    EXPECT_EQ(index.GetResult(), 2);
}

TEST_F(EventWrappers, RemovingEverythingLeavesAPendingWaitPending) {
    const Engine::Task<> waiting = wrapper.Await();
    wrapper.AddListener(this, Note("permanent"));
    // This drops listeners but not waits, and the Invoke below shows that the wait is not
    // completed by it either.
    wrapper.RemoveAllListeners();
    wrapper.Invoke();
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(journal.empty());
}

/// A wait whose event has gone can never complete: it is cancelled, and its waiter with it, so that nothing waits on
/// it for ever. One that completed before stays as it was.
TEST_F(EventWrappers, AWaitStillPendingWhenItsEventGoesIsCancelledWithItsWaiter) {
    // Coroutine frames alive before the test, so that the counts below are differences and do not
    // depend on what else is running.
    const std::int64_t frames = Engine::Frame::CountLive();
    std::optional<EventWrapper<int>> hands;
    hands.emplace();
    const Engine::Task<int> done = hands->Await();
    hands->Invoke(1);
    const Engine::Task<int> pending = hands->Await();
    AwaitAndNote(wrapper, journal, "unrelated");
    // The lambda captures nothing and takes its data as parameters, which are kept in the
    // coroutine's frame. Captures would live in the lambda object, which is gone at the end of
    // this statement while the coroutine still waits.
    [](Engine::Task<int> wait, Journal& notes) -> Engine::FireAndForget {
        co_await wait;
        notes.push_back("resumed");
    }(pending, journal);
    // One frame for each of the two waiters; the tasks held directly add none.
    EXPECT_EQ(Engine::Frame::CountLive(), frames + 2);
    // Destroys the event with one wait completed and one pending. The pending one is cancelled and
    // its waiter's frame is freed without running the line after its co_await.
    hands.reset();
    EXPECT_TRUE(pending.IsCancelled());
    EXPECT_EQ(done.GetResult(), 1);
    EXPECT_EQ(Engine::Frame::CountLive(), frames + 1) << "only the waiter of the other wrapper is left";
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventWrappers, RemoveListenerTakesTheEarliestOfThatOwnerAndMethodAndOwnersTakeTheirsAlong) {
    Engine::Object& object = Engine::CreateObject("Hands");
    Listener& listener = object.AddComponent<Listener>();
    listener.journal = &journal;
    wrapper.AddListener(&listener, &Listener::Hear);
    wrapper.AddListener(&listener, &Listener::Hear);
    // One call takes one registration, so of the two equal ones a single call remains.
    wrapper.RemoveListener(&listener, &Listener::Hear);
    wrapper.Invoke();
    EXPECT_EQ(journal, (Journal{"component"}));

    // The listener goes with its object and its registration with it, so the next Invoke adds
    // nothing to the journal.
    Engine::World::Current().DestroyImmediate(object);
    wrapper.Invoke();
    EXPECT_EQ(journal, (Journal{"component"}));
}

TEST_F(EventWrappers, AFailingListenerEndsTheInvoke) {
    wrapper.AddListener(this, [this] {
        // Throws only while the journal is empty, so the same listener fails on the first call and
        // passes once "mended" is in.
        if (journal.empty()) {
            throw Engine::Error("The permanent listener failed.");
        }
    });
    // The failure comes before the one-time round starts, so this entry stays queued and runs on
    // the next successful call.
    wrapper.AddOneTimeListener(this, Note("kept for the next"));
    EXPECT_THROW(wrapper.Invoke(), Engine::Error);
    EXPECT_TRUE(journal.empty());
    journal.push_back("mended");
    wrapper.Invoke();
    EXPECT_EQ(journal, (Journal{"mended", "kept for the next"}));

    EventWrapper<> other;
    other.AddOneTimeListener(this, [] { throw Engine::Error("The one-time listener failed."); });
    other.AddOneTimeListener(this, Note("dropped"));
    EXPECT_THROW(other.Invoke(), Engine::Error);
    // The one-time round had begun when its first entry threw, so the whole round is spent: this
    // call neither throws again nor notes "dropped".
    other.Invoke();
    EXPECT_EQ(journal, (Journal{"mended", "kept for the next"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
