#include "engine/scene/frame_loop.h"

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {

void FrameLoop::Add(FramePoint point, std::function<void()> system) {
    systems[static_cast<int>(point)].push_back(std::move(system));
}

void FrameLoop::RunPoint(FramePoint point) {
    for (const auto& system : systems[static_cast<int>(point)]) {
        try {
            system();
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

void FrameLoop::RunFrame(double realSeconds) {
    Clock& clock = scheduler.GetClock();
    clock.Advance(realSeconds);
    scheduler.RunPosted();
    RunPoint(FramePoint::Input);

    while (clock.BeginPhysicsStep()) {
        world.RunPhysicsStep();
        RunPoint(FramePoint::PhysicsStepBegin);
        RunPoint(FramePoint::PhysicsSimulate);
        scheduler.RunPhysicsStepWaits();
    }

    world.RunStarts();
    scheduler.RunNextFrame();
    world.RunUpdate();
    scheduler.RunTimers();
    RunPoint(FramePoint::Update);

    world.RunLateUpdate();
    RunPoint(FramePoint::LateUpdate);

    RunPoint(FramePoint::Render);
    scheduler.RunEndOfFrame();
    world.FlushDestroyed();
}

}  // namespace Engine
