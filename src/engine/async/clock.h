#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

/// Game time (scaled), real time and the frame count. The application advances it once a frame; a test drives it.
/// Only the main thread advances it and reads it, except `GetRealTime`, which any thread may read: the journal of the
/// outside services stamps calls that arrive on worker threads.
class Clock {
public:
    /// Seconds of game time per physics step.
    static constexpr float physicsStep = 0.02F;
    /// A longer frame counts as this long in game time, so that a stall does not fling the world forward.
    static constexpr float longestFrame = 1.0F / 3.0F;

    /// Starts a new frame that took `realSeconds` since the previous one.
    void Advance(double realSeconds);

    /// Seconds of game time since the start, at the start of this frame.
    double GetTime() const { return time; }
    /// Game seconds since the previous frame: 0 at time scale 0.
    float GetDeltaTime() const { return deltaTime; }
    double GetRealTime() const { return realTime.load(std::memory_order_relaxed); }
    float GetRealDeltaTime() const { return realDeltaTime; }
    /// Frames since the start; the first frame is 1.
    std::int64_t GetFrameCount() const { return frameCount; }

    float GetTimeScale() const { return timeScale; }
    /// Negative scales count as 0.
    void SetTimeScale(float scale);

    /// Starts the next physics step if one is due for the game time that has passed, and says whether it did.
    bool BeginPhysicsStep();
    /// Game time of the physics step being run.
    double GetPhysicsTime() const { return physicsTime; }

private:
    double time = 0.0;
    std::atomic<double> realTime = 0.0;
    double physicsTime = 0.0;
    float deltaTime = 0.0F;
    float realDeltaTime = 0.0F;
    float timeScale = 1.0F;
    std::int64_t frameCount = 0;
};

}  // namespace Engine
