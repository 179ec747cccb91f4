/*
 * Announces the game's scene on the signal bus one frame after its checker starts, upon which the
 * awaiter, once Initialize has subscribed it, runs the work it held back.
 */
#include "framework/flow/game_scene.h"

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Framework {

void GameSceneChecker::Start() {
    Engine::World::Current().SetActiveScene(*GetObject().GetScene());
    AnnounceNextFrame();
}

Engine::Routine GameSceneChecker::AnnounceNextFrame() {
    co_await Engine::NextFrame();
    signalBus->Fire<GameSceneLoaded>();
}

void GameStartedAwaiter::Initialize() {
    signalBus->Subscribe<GameSceneLoaded>(this, &GameStartedAwaiter::OnGameSceneLoaded);
}

void GameStartedAwaiter::ExecuteAfterGameStarted(std::function<void()> action) {
    if (gameStarted) {
        action();
    } else {
        actions.push_back(std::move(action));
    }
}

void GameStartedAwaiter::OnGameSceneLoaded() {
    // Set before the loop, so that an action which asks for more work has it run at once instead
    // of growing the vector during the iteration.
    gameStarted = true;
    for (const std::function<void()>& action : actions) {
        action();
    }
    actions.clear();
}

}  // namespace Kestrova::Vortane::Framework
