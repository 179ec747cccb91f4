/*
 * Runs the steps of a level's flow, which meet through signals on the bus rather than by calling
 * each other. LoadLevelCommand ends with either LevelReadyToStart or SwitchingToHome, and those
 * are the two signals that PrepareCurrentLevelCommand waits for after firing PrepareLevel. A step
 * that cannot go on cancels its own chain. The steps that wait before a result lock their chain
 * and leave the unlocking to a detached coroutine.
 */
#include "game/levels/flow/level_commands.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/async/fire_and_forget.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/common/level_signals.h"
#include "game/levels/flow/level_parents.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Waits the seconds of real time (one frame for 0 or less), then unlocks. It belongs to the application, so that
/// the chain goes on whatever was destroyed meanwhile.
Engine::FireAndForget UnlockAfter(double seconds, std::function<void()> unlock) {
    co_await Engine::Seconds(seconds);
    unlock();
}

}  // namespace

Engine::Task<> LoadLevelCommand::Execute() {
    std::string failure;
    try {
        // A level without a config is still logged, with empty ids. Whether it can be loaded is
        // left to the parent, since PrefabLevelParent takes a level that brings its own template.
        const Level& level = levelProvider->GetCurrentLevel();
        const std::string areaId = level.Config != nullptr ? level.Config->AreaId : std::string();
        Engine::Log::Info("<color=green>Loading level {0} with id: {1}, area: {2} </color>", level.LevelNumber,
                          level.Config != nullptr ? level.Config->LevelId : std::string(), areaId);
        ILevelParent* parent = levelParentProvider->GetLevelParent();
        if (parent == nullptr) {
            throw Engine::Error(
                "No level parent has registered: the game scene needs one, such as an AddressableSceneLevelParent.");
        }
        co_await parent->SetLevel(level);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Engine::Log::Error("The level {0} cannot be played, so the player goes home: {1}",
                           levelProvider->GetCurrentLevelNumber(), failure);
        Cancel();
        signalBus->Fire<SwitchingToHome>();
        co_return;
    }
    // The delay starts only once the area is in place. The level is asked for again after it, as
    // the reference above ended with the try block.
    co_await Engine::Seconds(config->LevelSettings.LevelLoadingDelay);
    signalBus->Fire(LevelReadyToStart{levelProvider->GetCurrentLevel()});
}

Engine::Task<> PrepareCurrentLevelCommand::Execute() {
    // Set to true when the level is ready, false when the player goes home first.
    Engine::CompletionSource<bool> outcome;
    // The handlers are made before the subscriptions they remove exist, so both copies of settle
    // reach them through this shared pair, which is filled in below.
    auto subscriptions = std::make_shared<std::pair<Engine::SignalSubscription, Engine::SignalSubscription>>();
    Engine::SignalBus& bus = *signalBus;
    // Whichever signal comes first removes both subscriptions, so that the outcome is set once.
    auto settle = [&bus, outcome, subscriptions](bool ready) mutable {
        bus.Unsubscribe(subscriptions->first);
        bus.Unsubscribe(subscriptions->second);
        outcome.SetResult(ready);
    };
    // Behind the chain of LevelReadyToStart, which finds the level's view.
    subscriptions->first =
        bus.Subscribe<LevelReadyToStart>([settle]() mutable { settle(true); }, {.tier = Engine::SignalTier::Chains});
    subscriptions->second = bus.Subscribe<SwitchingToHome>([settle]() mutable { settle(false); });
    // Fired only after both subscriptions stand, so that an answer given during the firing itself
    // is not missed.
    bus.Fire(PrepareLevel{levelProvider->GetCurrentLevel()});
    if (!co_await outcome.GetTask()) {
        Cancel();
    }
}

Engine::Task<> UnloadLevelCommand::Execute() {
    Engine::Log::Info("<color=green>Unloading level</color>");
    // No parent means no area to unload, so the chain simply goes on, while LoadLevelCommand
    // treats the same case as a failure.
    if (ILevelParent* parent = levelParentProvider->GetLevelParent()) {
        co_await parent->TryCleanUp();
    }
}

void SkipLevelCommand::Run() {
    signalBus->Fire<LevelCompleting>();
}

void WaitAfterLevelCompletingCommand::Run() {
    Lock();
    UnlockAfter(config->LevelSettings.LevelCompleteDelay, GetUnlock());
}

void WaitBeforeLevelFailedCommand::Run() {
    Lock();
    UnlockAfter(config->LevelSettings.LevelFailDelay, GetUnlock());
}

void ProcessLevelEndedParametersCommand::Run() {
    Lock();
    signalBus->Fire<SwitchingToHome>();
    Unlock();
}

}  // namespace Kestrova::Vortane::Game
