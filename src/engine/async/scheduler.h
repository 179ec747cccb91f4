#pragma once

#include <condition_variable>
#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/clock.h"
#include "engine/async/frame.h"

namespace Engine {

class ThreadPool;

/// A suspended coroutine in one of the scheduler's queues. It lives in the awaiting frame and leaves its queue when
/// that frame is destroyed.
class Wakeup : public ListHook {
public:
    Wakeup() = default;
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;
    /// Only before the wait begins, as an awaiter is moved into place.
    Wakeup(Wakeup&&) noexcept = default;
    Wakeup& operator=(Wakeup&&) = delete;
    ~Wakeup() { Leave(); }

    /// Takes the wait out of whatever queue it is in; harmless when it is in none.
    void Leave();

    std::coroutine_handle<> handle;
    /// The frame in which the wait began, for waits that end in a later frame.
    std::int64_t frame = 0;
    /// For a poll: asked once a frame in the update, from the frame after the wait began, until it says yes.
    std::function<bool()> ready;

private:
    friend class Scheduler;
    using TimedQueue = std::multimap<double, Wakeup*>;
    TimedQueue* timedQueue = nullptr;
    TimedQueue::iterator timedPosition;
};

/// The main thread's scheduler: the clock, the queues of waiting coroutines and the work posted from other threads.
/// One exists per application; the frame loop runs its queues at fixed points of each frame.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    /// Destroys every coroutine that is still waiting, so that nothing carries over to the next application.
    ~Scheduler();

    /// Cancels every coroutine that no component owns, also those that the cancelled ones start as they go. The
    /// application does so before its services go, so that the coroutines' destructors still find them.
    void CancelUnowned();

    /// The scheduler of the running application; throws Error when there is none.
    static Scheduler& Current();
    static Scheduler* TryCurrent();

    Clock& GetClock() { return clock; }
    ThreadPool& GetThreadPool();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

    /// Runs `work` on the main thread at the next point where posted work runs. Safe from any thread.
    void Post(std::function<void()> work);

    /// Work on a pool thread whose result the main thread waits for (RunInBackground): begun on the main thread,
    /// ended from the pool thread by posting its result.
    void BeginBackgroundWork();
    void PostBackgroundResult(std::function<void()> work);
    /// On a virtual clock, the point where posted work runs first waits for all background work begun so far, so
    /// that its results land in the same frame in every run, however fast the pool threads are.
    void SetWaitForBackgroundWork(bool wait) { waitForBackgroundWork = wait; }

    /// Waits that end in the update of a later frame, first in first out.
    void WaitNextFrame(Wakeup& wakeup);
    /// Waits that end at the end of this frame.
    void WaitEndOfFrame(Wakeup& wakeup);
    /// Waits that end after the next physics step.
    void WaitPhysicsStep(Wakeup& wakeup);
    /// Waits that end once real time reaches `realTime`.
    void WaitRealTime(Wakeup& wakeup, double realTime);
    /// Waits that end once game time reaches `gameTime`.
    void WaitGameTime(Wakeup& wakeup, double gameTime);

    /// The frame loop's points. Each resumes what is due, in the order in which it began to wait.
    void RunPosted();
    void RunNextFrame();
    void RunTimers();
    void RunPhysicsStepWaits();
    void RunEndOfFrame();

    /// Coroutines that belong to no object: they end with the scheduler at the latest.
    IntrusiveList<Frame>& GetUnownedFrames() { return unowned; }

private:
    static void ResumeAll(IntrusiveList<Wakeup>& queue);
    static void ResumeDue(Wakeup::TimedQueue& queue, double now);

    Clock clock;
    std::thread::id mainThread;
    std::unique_ptr<ThreadPool> threadPool;

    std::mutex postedMutex;
    std::condition_variable backgroundDone;
    std::vector<std::function<void()>> posted;
    int backgroundWork = 0;
    bool waitForBackgroundWork = false;

    IntrusiveList<Wakeup> nextFrame;
    IntrusiveList<Wakeup> endOfFrame;
    IntrusiveList<Wakeup> physicsStep;
    Wakeup::TimedQueue realTimers;
    Wakeup::TimedQueue gameTimers;
    IntrusiveList<Frame> unowned;
    Scheduler* previous = nullptr;
};

}  // namespace Engine
