/*
 * Maps seven level signals to states and raises LevelStateChanged on a real change. Any state may
 * follow any other, and LevelRestarting has no state, so the last one stays until the next mapped
 * signal.
 */
#include "game/levels/level_state_tracker.h"

#include "game/common/level_signals.h"

namespace Kestrova::Vortane::Game {

void LevelStateTracker::Initialize() {
    signalBus->Subscribe<PrepareLevel>(this, [this] { SetStateTo(LevelState::Preparing); });
    signalBus->Subscribe<LevelReadyToStart>(this, [this] { SetStateTo(LevelState::Prepared); });
    signalBus->Subscribe<LevelStarted>(this, [this] { SetStateTo(LevelState::Started); });
    signalBus->Subscribe<LevelCompleting>(this, [this] { SetStateTo(LevelState::Completing); });
    signalBus->Subscribe<LevelFailing>(this, [this] { SetStateTo(LevelState::Failing); });
    signalBus->Subscribe<LevelCompleted>(this, [this] { SetStateTo(LevelState::Completed); });
    signalBus->Subscribe<LevelFailed>(this, [this] { SetStateTo(LevelState::Failed); });
}

void LevelStateTracker::SetStateTo(LevelState targetState) {
    const LevelState previous = currentState;
    // Stored before the event is raised, so a listener that asks for the current state gets the
    // new one.
    currentState = targetState;
    if (previous != targetState) {
        LevelStateChanged.Raise(previous, targetState);
    }
}

}  // namespace Kestrova::Vortane::Game
