/*
 * Declares the stored form of the attempt counters and the component that keeps them. The live
 * values are private members that other code reads through IAttemptProvider, while LastAttemptSave
 * only carries them to and from storage. During play the two signal handlers change them, and
 * Deserialize replaces both at once.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level_state.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

/// The section "LastAttemptSave".
struct LastAttemptSave final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "LastAttemptSave";
    static void Describe(Engine::TypeBuilder<LastAttemptSave>& type) {
        type.Field("OverallStartedLevels", &LastAttemptSave::OverallStartedLevels)
            .Field("Attempt", &LastAttemptSave::Attempt);
    }

    int OverallStartedLevels = 0;
    int Attempt = 0;
};

/// Counts the level starts: each start adds one to both counters, a completion sets the attempt back to 0, and
/// either asks for a save.
class AttemptProvider final : public Services::SaveableComponent<LastAttemptSave>, public IAttemptProvider {
public:
    static void Describe(Engine::TypeBuilder<AttemptProvider>& type) {
        type.Base<Services::SaveableComponent<LastAttemptSave>>().Inject(&AttemptProvider::signalBus);
    }

    void Initialize() override;

    int GetOverallStartedLevels() const override { return overallStartedLevels; }
    int GetCurrentAttempt() const override { return currentAttempt; }

    // Builds a new object at each call, so later counting does not alter a save already handed
    // out.
    std::shared_ptr<LastAttemptSave> Serialize() override;
    void Deserialize(const LastAttemptSave& save, Engine::UtcTime lastSaveTime) override;

protected:
    // Before any start or load both counters are 0, so a first save made then holds zeros.
    std::shared_ptr<LastAttemptSave> PrepareInitialSave() override { return Serialize(); }

private:
    void OnLevelStarted();
    void OnLevelCompleted();

    Engine::Injected<Engine::SignalBus> signalBus;
    // Starts since the last completion: 1 during the first try, 0 between a completion and the
    // next start.
    int currentAttempt = 0;
    int overallStartedLevels = 0;
};

}  // namespace Kestrova::Vortane::Game
