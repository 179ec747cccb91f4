#pragma once

#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"

namespace Kestrova::Vortane::Framework {

/// "Game" is open and active, one frame after its checker started.
struct GameSceneLoaded {};

/// In scene "Game": makes its scene the active one as it starts, and fires GameSceneLoaded a frame later.
class GameSceneChecker final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<GameSceneChecker>& type) { type.Inject(&GameSceneChecker::signalBus); }

private:
    void Start() override;
    Engine::Routine AnnounceNextFrame();

    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Holds work back until the game has started: what is asked before the first GameSceneLoaded runs then, in the
/// order asked, and what is asked later runs at once.
class GameStartedAwaiter final : public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<GameStartedAwaiter>& type) { type.Inject(&GameStartedAwaiter::signalBus); }

    void Initialize() override;
    void ExecuteAfterGameStarted(std::function<void()> action);
    bool HasGameStarted() const { return gameStarted; }

private:
    /// An action that throws leaves the ones after it queued, while the game counts as started.
    void OnGameSceneLoaded();

    Engine::Injected<Engine::SignalBus> signalBus;
    std::vector<std::function<void()>> actions;
    bool gameStarted = false;
};

}  // namespace Kestrova::Vortane::Framework
