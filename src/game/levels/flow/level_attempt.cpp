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
    if (running) {
        running = false;
        lastEnd = end;
        return true;
    }
    if (end == LevelAttemptEnd::Completed && skipGranted) {
        skipGranted = false;
        lastEnd = end;
        return true;
    }
    return false;
}

bool LevelAttempt::GrantSkip() {
    skipGranted = !running && lastEnd == LevelAttemptEnd::Failed;
    return skipGranted;
}

}  // namespace Kestrova::Vortane::Game
