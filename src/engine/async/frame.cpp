#include "engine/async/frame.h"

#include <atomic>

#include "engine/async/scheduler.h"

namespace Engine {
namespace {

std::atomic<std::int64_t> liveFrames = 0;

}  // namespace

CoroutineOwner::~CoroutineOwner() {
    CancelCoroutines();
}

void CoroutineOwner::CancelCoroutines() {
    Cancel(false);
}

void CoroutineOwner::CancelRoutines() {
    Cancel(true);
}

std::string CoroutineOwner::DescribeOwner() const {
    return "an object";
}

void CoroutineOwner::Cancel(bool routinesOnly) {
    // Destructors of a cancelled frame may cancel more frames or start new ones, so work from a copy, repeatedly.
    for (;;) {
        IntrusiveList<Frame> doomed;
        IntrusiveList<Frame> kept;
        while (!coroutines.IsEmpty()) {
            Frame& frame = coroutines.PopFront();
            (routinesOnly && !frame.routine ? kept : doomed).PushBack(frame);
        }
        coroutines.TakeAll(kept);
        if (doomed.IsEmpty()) {
            return;
        }
        while (!doomed.IsEmpty()) {
            Frame& frame = doomed.PopFront();
            frame.owner = nullptr;
            frame.Cancel();
        }
    }
}

Frame::~Frame() {
    --liveFrames;
}

void Frame::Attach(CoroutineOwner* found) {
    ++liveFrames;
    owner = found;
    if (owner != nullptr) {
        owner->coroutines.PushBack(*this);
    } else {
        Scheduler::Current().GetUnownedFrames().PushBack(*this);
    }
}

void Frame::Cancel() {
    if (running) {
        cancelRequested = true;
    } else {
        handle.destroy();
    }
}

std::int64_t Frame::CountLive() {
    return liveFrames;
}

}  // namespace Engine
