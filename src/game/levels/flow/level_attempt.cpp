/*
 * Guards the end of a level attempt: a start allows one end, and each accepted end lets its result
 * be taken once.
 */
#include "game/levels/flow/level_attempt.h"

#include "game/common/level_signals.h"

namespace Kestrova::Vortane::Game {

void LevelAttempt::Initialize() {
    signalBus->Subscribe<LevelStarted>([this] {
        running = true;
        skipGranted = false;
    });
}

bool LevelAttempt::TryEnd(LevelAttemptEnd end) {
    const bool skipped = end == LevelAttemptEnd::Completed && skipGranted;
    if (!running && !skipped) {
        return false;
    }
    running = false;
    skipGranted = false;
    resultTaken = false;
    lastEnd = end;
    return true;
}

bool LevelAttempt::TryTakeResult(LevelAttemptEnd end) {
    if (running || lastEnd != end || resultTaken) {
        return false;
    }
    resultTaken = true;
    return true;
}

bool LevelAttempt::GrantSkip() {
    // Needs a failed attempt whose result is untaken; TryEnd then accepts one Completed without a
    // new LevelStarted.
    skipGranted = !running && lastEnd == LevelAttemptEnd::Failed && !resultTaken;
    return skipGranted;
}

}  // namespace Kestrova::Vortane::Game
