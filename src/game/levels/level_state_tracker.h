#pragma once

#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level_state.h"

namespace Kestrova::Vortane::Game {

/// Follows the level signals into the level's state, and announces each change.
class LevelStateTracker final : public ILevelStateProvider, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<LevelStateTracker>& type) { type.Inject(&LevelStateTracker::signalBus); }

    void Initialize() override;

    LevelState GetCurrentState() const override { return currentState; }
    void SetCurrentState(LevelState state) { SetStateTo(state); }
    /// Raises LevelStateChanged unless the state is the current one already.
    void SetStateTo(LevelState targetState);

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    LevelState currentState = LevelState::None;
};

}  // namespace Kestrova::Vortane::Game
