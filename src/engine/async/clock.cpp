#include "engine/async/clock.h"

#include <algorithm>

namespace Engine {

void Clock::Advance(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++frameCount;
    realDeltaTime = static_cast<float>(realSeconds);
    realTime.store(realTime.load(std::memory_order_relaxed) + realSeconds, std::memory_order_relaxed);
    deltaTime = std::min(realDeltaTime, longestFrame) * timeScale;
    time += deltaTime;
}

void Clock::SetTimeScale(float scale) {
    timeScale = std::max(scale, 0.0F);
}

bool Clock::BeginPhysicsStep() {
    // A small tolerance keeps 50 steps in a second of 60 frames from drifting into 49 or 51 by rounding.
    constexpr double tolerance = 1e-6;
    if (physicsTime + physicsStep > time + tolerance) {
        return false;
    }
    physicsTime += physicsStep;
    return true;
}

}  // namespace Engine
