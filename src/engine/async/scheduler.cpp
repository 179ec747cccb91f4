#include "engine/async/scheduler.h"

#include "engine/async/thread_pool.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

Scheduler* current = nullptr;

}  // namespace

void Wakeup::Leave() {
    Unlink();
    if (timedQueue != nullptr) {
        timedQueue->erase(timedPosition);
        timedQueue = nullptr;
    }
}

Scheduler::Scheduler() : mainThread(std::this_thread::get_id()), previous(current) {
    current = this;
}

Scheduler::~Scheduler() {
    threadPool.reset();
    // With the pool gone, frames that were away wait in the posted work, which destroys them as it goes unrun.
    while (!posted.empty()) {
        std::vector<std::function<void()>> dropped;
        dropped.swap(posted);
    }
    CancelUnowned();
    current = previous;
}

void Scheduler::CancelUnowned() {
    // A destroyed frame can cancel others and even start new ones from its destructors, so repeat until none is left.
    while (!unowned.IsEmpty()) {
        unowned.PopFront().Cancel();
    }
}

Scheduler& Scheduler::Current() {
    if (current == nullptr) {
        throw Error("No application is running: create one before starting a coroutine or a wait.");
    }
    return *current;
}

Scheduler* Scheduler::TryCurrent() {
    return current;
}

ThreadPool& Scheduler::GetThreadPool() {
    if (!threadPool) {
        threadPool = std::make_unique<ThreadPool>();
    }
    return *threadPool;
}

void Scheduler::Post(std::function<void()> work) {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(work));
}

void Scheduler::BeginBackgroundWork() {
    const std::scoped_lock lock(postedMutex);
    ++backgroundWork;
}

void Scheduler::PostBackgroundResult(std::function<void()> work) {
    {
        const std::scoped_lock lock(postedMutex);
        posted.push_back(std::move(work));
        --backgroundWork;
    }
    backgroundDone.notify_all();
}

void Scheduler::WaitNextFrame(Wakeup& wakeup) {
    wakeup.frame = clock.GetFrameCount();
    nextFrame.PushBack(wakeup);
}

void Scheduler::WaitEndOfFrame(Wakeup& wakeup) {
    endOfFrame.PushBack(wakeup);
}

void Scheduler::WaitPhysicsStep(Wakeup& wakeup) {
    physicsStep.PushBack(wakeup);
}

void Scheduler::WaitRealTime(Wakeup& wakeup, double realTime) {
    wakeup.timedQueue = &realTimers;
    wakeup.timedPosition = realTimers.emplace(realTime, &wakeup);
}

void Scheduler::WaitGameTime(Wakeup& wakeup, double gameTime) {
    wakeup.timedQueue = &gameTimers;
    wakeup.timedPosition = gameTimers.emplace(gameTime, &wakeup);
}

void Scheduler::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::unique_lock lock(postedMutex);
        if (waitForBackgroundWork) {
            backgroundDone.wait(lock, [this] { return backgroundWork == 0; });
        }
        work.swap(posted);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

void Scheduler::RunNextFrame() {
    // Waits that begin now, also those of the coroutines resumed here, belong to a later frame.
    const std::int64_t now = clock.GetFrameCount();
    IntrusiveList<Wakeup> again;
    while (!nextFrame.IsEmpty() && nextFrame.Front().frame != now) {
        Wakeup& wakeup = nextFrame.PopFront();
        if (wakeup.ready && !wakeup.ready()) {
            again.PushBack(wakeup);
            continue;
        }
        wakeup.handle.resume();
    }
    // Polls that are not ready yet ask again in the next frame.
    while (!again.IsEmpty()) {
        Wakeup& wakeup = again.PopFront();
        wakeup.frame = now;
        nextFrame.PushBack(wakeup);
    }
}

void Scheduler::RunTimers() {
    ResumeDue(realTimers, clock.GetRealTime());
    ResumeDue(gameTimers, clock.GetTime());
}

void Scheduler::RunPhysicsStepWaits() {
    ResumeAll(physicsStep);
}

void Scheduler::RunEndOfFrame() {
    ResumeAll(endOfFrame);
}

void Scheduler::ResumeAll(IntrusiveList<Wakeup>& queue) {
    IntrusiveList<Wakeup> due;
    due.TakeAll(queue);
    while (!due.IsEmpty()) {
        due.PopFront().handle.resume();
    }
}

void Scheduler::ResumeDue(Wakeup::TimedQueue& queue, double now) {
    // Waits that a resumed coroutine begins are due no earlier than now, so this ends.
    while (!queue.empty() && queue.begin()->first <= now) {
        Wakeup& wakeup = *queue.begin()->second;
        queue.erase(queue.begin());
        wakeup.timedQueue = nullptr;
        wakeup.handle.resume();
    }
}

}  // namespace Engine
