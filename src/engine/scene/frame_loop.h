#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

class Scheduler;
class World;

/// The points of a frame where the engine's systems run, in frame order.
enum class FramePoint : std::uint8_t {
    /// After posted work, before anything moves: platform events and input.
    Input,
    /// Inside each physics step, after the components' physics-step callbacks: tweens that step with physics.
    PhysicsStepBegin,
    /// Inside each physics step, last: the simulation and its contact callbacks.
    PhysicsSimulate,
    /// After the components' updates and the timers: tweens.
    Update,
    /// After the components' late updates: cameras.
    LateUpdate,
    /// Drawing and sound.
    Render,
    Count,
};

/// The stretches of a frame, in frame order, that the loop times.
enum class FramePhase : std::uint8_t {
    /// The clock, posted work and the Input point.
    Input,
    /// Every physics step that was due, its waits included.
    Physics,
    /// Components' starts.
    Starts,
    /// The waits for a later frame.
    Waits,
    /// Components' updates.
    Updates,
    /// Timers.
    Timers,
    /// The Update point: particles, animators, tweens and the like.
    UpdateSystems,
    /// Components' late updates and the LateUpdate point.
    LateUpdate,
    /// The Render point and the waits for the end of the frame.
    Render,
    /// Destruction of what was destroyed.
    Destruction,
    Count,
};

/// The name of a phase as the statistics write it.
std::string_view GetFramePhaseName(FramePhase phase);

/// How long each phase of a frame took, in milliseconds of the wall clock.
using FramePhaseTimes = std::array<double, static_cast<std::size_t>(FramePhase::Count)>;

/// The order of one frame, in one place:
/// 1. the clock advances; work posted from other threads runs; input;
/// 2. each physics step that is due: components' physics step, step tweens, simulation and contacts, then the
///    waits for a physics step;
/// 3. components' starts, then the waits for a later frame, then components' updates, then timers, then tweens;
/// 4. components' late updates, then cameras;
/// 5. rendering, then the waits for the end of the frame, then destruction of what was destroyed.
class FrameLoop {
public:
    FrameLoop(Scheduler& owner, World& scenes) : scheduler(owner), world(scenes) {}

    /// Systems at one point run in the order in which they were added.
    void Add(FramePoint point, std::function<void()> system);

    /// Runs one frame that took `realSeconds` since the previous one.
    void RunFrame(double realSeconds);

    /// The phases of the last frame that ran.
    const FramePhaseTimes& GetLastPhaseTimes() const { return phaseTimes; }

private:
    void RunPoint(FramePoint point);
    /// Ends the phase that ran since the previous mark.
    void Mark(FramePhase phase);

    Scheduler& scheduler;
    World& world;
    std::vector<std::function<void()>> systems[static_cast<int>(FramePoint::Count)];
    FramePhaseTimes phaseTimes{};
    std::int64_t lastMark = 0;
};

}  // namespace Engine
