#pragma once

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"

namespace Engine::Testing {

/// A scheduler, a world and the frame loop over them, driven by hand at 60 frames a second.
class TestWorld {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    Scheduler scheduler;
    World world;
    FrameLoop loop{scheduler, world};

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(frameSeconds);
        }
    }
    /// Runs frames until at least `seconds` of real time have passed.
    void RunFor(double seconds) {
        const double end = scheduler.GetClock().GetRealTime() + seconds - 1e-9;
        while (scheduler.GetClock().GetRealTime() < end) {
            Frames();
        }
    }
    /// Runs frames until the task completes, or a limit; gives the frames that ran.
    template <class Result>
    int RunUntilDone(const Task<Result>& task, int limit = 600) {
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            Frames();
            ++frames;
        }
        return frames;
    }
    Clock& GetClock() { return scheduler.GetClock(); }
};

}  // namespace Engine::Testing
