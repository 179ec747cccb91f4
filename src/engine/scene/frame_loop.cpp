/*
 * Drives one frame by calling the scheduler, the world and the registered systems in a fixed
 * order, timing the stretches between them. The phases lie end to end, because each Mark measures
 * from the previous one; work moved across a Mark is therefore charged to another phase.
 */
#include "engine/scene/frame_loop.h"

#include <chrono>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string_view GetFramePhaseName(FramePhase phase) {
    // Indexed by the enum's value, so the order must match FramePhase. An entry missing at the end
    // would compile and give an empty name.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(FramePhase::Count)> names = {
        "input",  "physics",       "starts",     "waits",  "updates",
        "timers", "updateSystems", "lateUpdate", "render", "destruction"};
    return names.at(static_cast<std::size_t>(phase));
}

void FrameLoop::Mark(FramePhase phase) {
    const std::int64_t now = Now();
    // Nanoseconds become milliseconds: a gap of 2,500,000 is stored as 2.5.
    phaseTimes[static_cast<std::size_t>(phase)] = static_cast<double>(now - lastMark) / 1e6;
    lastMark = now;
}

void FrameLoop::Add(FramePoint point, std::function<void()> system) {
    systems[static_cast<int>(point)].push_back(std::move(system));
}

void FrameLoop::RunPoint(FramePoint point) {
    // A system must not Add to the point being run, since growing the vector invalidates this
    // loop.
    for (const auto& system : systems[static_cast<int>(point)]) {
        try {
            system();
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

void FrameLoop::RunFrame(double realSeconds) {
    lastMark = Now();
    Clock& clock = scheduler.GetClock();
    clock.Advance(realSeconds);
    scheduler.RunPosted();
    RunPoint(FramePoint::Input);
    Mark(FramePhase::Input);

    // Asked again before each step, so a frame may run none or several; Physics holds their total
    // time.
    while (clock.BeginPhysicsStep()) {
        world.RunPhysicsStep();
        RunPoint(FramePoint::PhysicsStepBegin);
        RunPoint(FramePoint::PhysicsSimulate);
        scheduler.RunPhysicsStepWaits();
    }
    Mark(FramePhase::Physics);

    world.RunStarts();
    Mark(FramePhase::Starts);
    scheduler.RunNextFrame();
    Mark(FramePhase::Waits);
    world.RunUpdate();
    Mark(FramePhase::Updates);
    scheduler.RunTimers();
    Mark(FramePhase::Timers);
    RunPoint(FramePoint::Update);
    Mark(FramePhase::UpdateSystems);

    world.RunLateUpdate();
    RunPoint(FramePoint::LateUpdate);
    Mark(FramePhase::LateUpdate);

    RunPoint(FramePoint::Render);
    scheduler.RunEndOfFrame();
    Mark(FramePhase::Render);
    world.FlushDestroyed();
    Mark(FramePhase::Destruction);
}

}  // namespace Engine
