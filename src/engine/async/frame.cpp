#include "engine/async/frame.h"

#include <atomic>
#include <memory>

#include "engine/async/scheduler.h"

namespace Engine {
namespace {

std::atomic<std::int64_t> liveFrames = 0;

/// A frame's way back to the main thread. Posted work that is dropped unrun, when the application closes while the
/// frame is away, destroys the frame rather than leaving it suspended for ever.
class HomeComing {
public:
    HomeComing(Frame& away, std::coroutine_handle<> suspended, std::function<void()> then)
        : frame(&away), handle(suspended), work(std::move(then)) {}
    HomeComing(const HomeComing&) = delete;
    HomeComing& operator=(const HomeComing&) = delete;
    ~HomeComing() {
        if (frame != nullptr) {
            handle.destroy();
        }
    }

    /// Clears the frame's away mark first, on the main thread, which alone sets and clears it.
    void Run(Scheduler*& away) {
        frame = nullptr;
        away = nullptr;
        work();
    }

    Frame* GetFrame() const { return frame; }

private:
    Frame* frame;
    std::coroutine_handle<> handle;
    std::function<void()> work;
};

}  // namespace

namespace Detail {

void PostHome(Scheduler& scheduler, Frame& frame, std::coroutine_handle<> suspended, std::function<void()> work) {
    auto back = std::make_shared<HomeComing>(frame, suspended, std::move(work));
    scheduler.PostBackgroundResult([back] {
        if (Frame* returning = back->GetFrame()) {
            back->Run(returning->away);
        }
    });
}

}  // namespace Detail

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
    // While away, `running` belongs to the pool thread: the frame ends once it is back.
    if (away != nullptr || running) {
        cancelRequested = true;
    } else {
        // Out of its owner's list first: the destructors of its locals may end that owner, which must not find a
        // frame that is already going.
        Unlink();
        handle.destroy();
    }
}

void Frame::LeaveFor(Scheduler& home) {
    away = &home;
    home.BeginBackgroundWork();
}

void Frame::ComeHome(Scheduler& home, std::coroutine_handle<> suspended) {
    if (away == nullptr) {
        // Resumed on another thread by something other than ToThreadPool(), such as a source completed there.
        LeaveFor(home);
    }
    Detail::PostHome(*away, *this, suspended, [this, suspended] {
        if (cancelRequested) {
            suspended.destroy();
        } else {
            suspended.resume();
        }
    });
}

void Frame::DestroySuspended(std::coroutine_handle<> suspended) {
    if (away == nullptr) {
        Unlink();
        suspended.destroy();
    } else {
        Detail::PostHome(*away, *this, suspended, [suspended] { suspended.destroy(); });
    }
}

std::int64_t Frame::CountLive() {
    return liveFrames;
}

}  // namespace Engine
