#pragma once

#include <cstdint>

#include "engine/async/event.h"

namespace Kestrova::Vortane::Game {

/// The step of its life that the running level is at: one bit at a time, entered on the level signal of that step.
enum class LevelState : std::int32_t {
    None = 1,
    Preparing = 2,
    Prepared = 4,
    Started = 8,
    Completing = 16,
    Failing = 32,
    Completed = 64,
    Failed = 128,
};

/// On its way to a result.
inline bool IsEnding(LevelState state) {
    return state == LevelState::Completing || state == LevelState::Failing;
}
/// With its result.
inline bool IsEnded(LevelState state) {
    return state == LevelState::Completed || state == LevelState::Failed;
}

/// The state of the running level, after the last level signal. Nothing returns it to None: leaving a level without
/// a result keeps its state until the next level prepares.
class ILevelStateProvider {
public:
    virtual ~ILevelStateProvider() = default;

    /// Raised with the previous state and the new one, only when they differ.
    Engine::Event<LevelState, LevelState> LevelStateChanged;

    virtual LevelState GetCurrentState() const = 0;
};

/// How often the levels have been started, saved from run to run.
class IAttemptProvider {
public:
    virtual ~IAttemptProvider() = default;

    /// Every level start ever counted, the running one's included.
    virtual int GetOverallStartedLevels() const = 0;
    /// The starts of the current level since a level was last completed: 1 on the first, 0 after completion.
    virtual int GetCurrentAttempt() const = 0;
};

}  // namespace Kestrova::Vortane::Game
