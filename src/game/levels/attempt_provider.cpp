/*
 * Listens for level signals from Initialize on, changes the counters in the handlers and copies
 * them to and from the save section.
 */
#include "game/levels/attempt_provider.h"

#include "game/common/level_signals.h"

namespace Kestrova::Vortane::Game {

void AttemptProvider::Initialize() {
    // The base goes first, so no signal can change the counters before its own setup has run.
    SaveableComponent::Initialize();
    signalBus->Subscribe<LevelStarted>(this, &AttemptProvider::OnLevelStarted);
    signalBus->Subscribe<LevelCompleted>(this, &AttemptProvider::OnLevelCompleted);
}

std::shared_ptr<LastAttemptSave> AttemptProvider::Serialize() {
    auto save = std::make_shared<LastAttemptSave>();
    save->OverallStartedLevels = overallStartedLevels;
    save->Attempt = currentAttempt;
    return save;
}

void AttemptProvider::Deserialize(const LastAttemptSave& save, Engine::UtcTime /*lastSaveTime*/) {
    currentAttempt = save.Attempt;
    overallStartedLevels = save.OverallStartedLevels;
}

void AttemptProvider::OnLevelStarted() {
    ++currentAttempt;
    ++overallStartedLevels;
    ScheduleSave();
}

void AttemptProvider::OnLevelCompleted() {
    // Failing has no handler here, so start, fail, start reads as attempt 2; completing then gives
    // 0, while the overall count stays at 2.
    currentAttempt = 0;
    ScheduleSave();
}

}  // namespace Kestrova::Vortane::Game
