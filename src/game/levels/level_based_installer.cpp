/*
 * Wires the level framework into the container: binds the level services, declares the signals of
 * a level's life and ties thirteen of them to chains of commands. One chain hands over to another
 * by raising the next signal as a step, as SwitchingToGame ends with LevelStarted, so a level's
 * path is read by following the SignalWrapper steps. A win or a loss comes in two parts:
 * LevelCompleting or LevelFailing closes the attempt and shows a window, then LevelCompleted or
 * LevelFailed takes the result and clears up. Leaving by LevelRestarting needs one chain only,
 * which leads home.
 */
#include "game/levels/level_based_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/ready_commands.h"
#include "framework/commands/signal_commands.h"
#include "framework/flow/scene_commands.h"
#include "framework/input/hot_keys.h"
#include "game/ads/interstitial_commands.h"
#include "game/analytics/level_events_routers.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/crafting/crafting_scene.h"
#include "game/levels/area/game_flow_commands.h"
#include "game/levels/attempt_provider.h"
#include "game/levels/currency_commands.h"
#include "game/levels/flow/flow_steps.h"
#include "game/levels/flow/level_attempt.h"
#include "game/levels/flow/level_commands.h"
#include "game/levels/flow/level_hot_keys.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/flow/levels_validator.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_state_tracker.h"
#include "game/player/effects/particle_commands.h"
#include "game/ui/fader.h"
#include "game/ui/windows/level_windows.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Takes the level services, so that the current level, the state and the attempts exist before any module's
/// start-up step runs, and registers the developer's shortcuts that fail, complete or leave the running level.
class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::levelProvider)
            .Inject(&Initializer::hotKeyDebug)
            .Inject(&Initializer::levelStateProvider)
            .Inject(&Initializer::attemptProvider);
    }

    // The shortcuts use the signals that begin an ending, not LevelCompleted or LevelFailed, so
    // the attempt is closed and control is taken away just as in normal play.
    void Prepare() override {
        hotKeyDebug->RegisterAction(
            std::make_shared<LevelSignalHotKey<LevelFailing>>(Engine::Key::F, "LevelFailAction"));
        hotKeyDebug->RegisterAction(
            std::make_shared<LevelSignalHotKey<LevelCompleting>>(Engine::Key::C, "LevelCompleteAction"));
        // The chain of LevelRestarting ends in SwitchingToHome, so R takes the player home and
        // does not replay the level at once.
        hotKeyDebug->RegisterAction(
            std::make_shared<LevelSignalHotKey<LevelRestarting>>(Engine::Key::R, "LevelRestartAction"));
    }

private:
    // Prepare reads only hotKeyDebug. The other three fields matter by being injected: without one
    // of them, nothing here would make that service exist before the start-up steps.
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<Framework::IHotKeyDebug> hotKeyDebug;
    Engine::Injected<ILevelStateProvider> levelStateProvider;
    Engine::Injected<IAttemptProvider> attemptProvider;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> LevelBasedInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

void LevelBasedInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<ILevelBuilder>().To<PrefabLevelBuilder>();
    container.Bind<ILevelParentProvider, ILevelParentContainer>().To<LevelParentProvider>();
    // The game's contract and both save contracts share one binding, because the number that
    // Deserialize restores has to be the one that GetCurrentLevelNumber returns. AttemptProvider
    // is bound in the same way.
    container.Bind<ILevelProvider, Services::ISaveableOf<LevelSave>, Services::ISaveable>().To<LevelProvider>();
    container.Bind<ILevelConfigProvider>().To<LevelConfigProvider>();
    container.Bind<ILevelsValidator>().To<PrefabLevelsValidator>();
    container.Bind<ILevelStateProvider>().To<LevelStateTracker>();
    container.Bind<IAttemptProvider, Services::ISaveableOf<LastAttemptSave>, Services::ISaveable>()
        .To<AttemptProvider>();
    container.Bind<LevelAttempt>();
    // Ads and analytics: the banner step that the start of the outside services runs by itself.
    container.Bind<ShowBannerCommand>();

    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
    // GameWindowCreated and TrackLevelFailed are raised as steps of the chains below but start no
    // chain of their own here; they are for subscribers.
    bus.DeclareSignal<GameWindowCreated>();
    bus.DeclareSignal<SwitchingToHome>();
    bus.DeclareSignal<PrepareLevel>();
    bus.DeclareSignal<LevelReadyToStart>();
    bus.DeclareSignal<SkippingHome>();
    bus.DeclareSignal<SwitchingToGame>();
    bus.DeclareSignal<LevelStarted>();
    bus.DeclareSignal<LevelCompleting>();
    bus.DeclareSignal<LevelCompleted>();
    bus.DeclareSignal<LevelRestarting>();
    bus.DeclareSignal<LevelFailing>();
    bus.DeclareSignal<LevelFailed>();
    bus.DeclareSignal<TrackLevelFailed>();
    bus.DeclareSignal<LevelEnded>();
    bus.DeclareSignal<OnRewardedAdSkipLevelWatched>();
    BindChains(container);
}

void LevelBasedInstaller::BindChains(Engine::Container& container) {
    using Framework::BindSignalToCommand;
    using Framework::SignalWrapper;
    using Framework::WaitFrameCommand;
    // Steps of other parts of the game join these chains where they are built; see each chain's place.
    BindSignalToCommand<OnRewardedAdSkipLevelWatched>(container)
        .To<GrantLevelSkipCommand>()
        .To<AddCurrentLevelCrystalsToBackpackCommand>()
        .To<SkipLevelCommand>();
    // Control comes back last, once the crafting window exists and the splash and the fader are
    // gone, so the player cannot act on a half-built home.
    BindSignalToCommand<SwitchingToHome>(container)
        .To<LoadCraftingSceneCommand>()
        .To<UnloadLevelCommand>()
        .To<WindowCreationWrapper<CraftingWindow>>()
        .To<Framework::RemoveSplashCommand>()
        .To<FadeOutCommand>()
        .To<EnableControlCommand>();
    // The area loads, then takes its look.
    BindSignalToCommand<PrepareLevel>(container).To<LoadLevelCommand>().To<ApplyLevelSettingsCommand>();
    BindSignalToCommand<LevelReadyToStart>(container).To<FindLevelViewCommand>();
    // SwitchingToGame prepares the level too, so this path reaches PrepareCurrentLevelCommand
    // twice; a change to that command must allow for the second run.
    BindSignalToCommand<SkippingHome>(container).To<PrepareCurrentLevelCommand>().To<SignalWrapper<SwitchingToGame>>();
    // The work between FadeInCommand and FadeOutCommand happens behind the fader. LevelStarted is
    // raised last, so its chain gives control only when the player, the enemies and the progress
    // window are there.
    BindSignalToCommand<SwitchingToGame>(container)
        .To<FadeInCommand>()
        .To<UnloadCraftingSceneCommand>()
        .To<PrepareCurrentLevelCommand>()
        // The level's making: the meteor ahead, the player with its weapons, then the points' enemies.
        .To<PreloadMeteorCommand>()
        .To<CreatePlayerCommand>()
        .To<InitializePointsCommand>()
        .To<FadeOutCommand>()
        .To<WindowCreationWrapper<StagedProgressWindow>>()
        .To<SignalWrapper<LevelStarted>>();
    // The frame's wait lets the new game window live through one frame before GameWindowCreated
    // tells others of it. The start is tracked before the player sets off.
    BindSignalToCommand<LevelStarted>(container)
        .To<EnableControlCommand>()
        .To<WindowCreationWrapper<GameWindow>>()
        .To<WaitFrameCommand>()
        .To<SignalWrapper<GameWindowCreated>>()
        .To<TrackLevelStartedCommand>()
        // The player heads for the first point.
        .To<StartLevelCommand>();
    // The attempt is closed first, so the tracking step sees it ended. LevelEnded takes control
    // away before the wait, and the move to the next level is left to LevelCompleted, so the
    // window still speaks of this one.
    BindSignalToCommand<LevelCompleting>(container)
        .To<EndLevelAttemptCommand<LevelAttemptEnd::Completed>>()
        .To<PreloadCraftSceneCommand>()
        .To<TrackLevelCompletionCommand>()
        .To<InterstitialOnCompleteCommand>()
        .To<SignalWrapper<LevelEnded>>()
        .To<WaitAfterLevelCompletingCommand>()
        // The result of the level just completed.
        .To<ShowLevelCompletedWindow>();
    // The result and the backpack are dealt with ahead of MoveToNextLevelCommand, while the
    // completed level is still the current one. Releasing comes after the fade, so the player does
    // not see things vanish.
    BindSignalToCommand<LevelCompleted>(container)
        .To<TakeLevelResultCommand<LevelAttemptEnd::Completed>>()
        .To<ShiftBackpackContentToWalletCommand>()
        .To<FadeInCommand>()
        .To<MoveToNextLevelCommand>()
        .To<ProcessLevelEndedParametersCommand>()
        // What the level loaded goes, as home loads.
        .To<ReleaseWeaponAndStatesCommand>()
        .To<DespawnParticlesCommand>();
    // Runs like LevelCompleting, but without an interstitial: on a loss that step belongs to
    // LevelFailed.
    BindSignalToCommand<LevelFailing>(container)
        .To<EndLevelAttemptCommand<LevelAttemptEnd::Failed>>()
        .To<PreloadCraftSceneCommand>()
        .To<TrackLevelFailingCommand>()
        .To<SignalWrapper<LevelEnded>>()
        .To<WaitBeforeLevelFailedCommand>()
        .To<WindowCreationWrapper<LevelFailedWindow>>();
    // There is no MoveToNextLevelCommand in this chain, so a player who fails level 7 stays on
    // level 7.
    BindSignalToCommand<LevelFailed>(container)
        .To<TakeLevelResultCommand<LevelAttemptEnd::Failed>>()
        .To<InterstitialOnFailCommand>()
        .To<SignalWrapper<TrackLevelFailed>>()
        .To<FadeInCommand>()
        .To<ProcessLevelEndedParametersCommand>()
        // What the level loaded goes, as home loads.
        .To<ReleaseWeaponAndStatesCommand>();
    // The completing, failing and restarting chains all raise LevelEnded, which keeps the loss of
    // control in one place for the three endings.
    BindSignalToCommand<LevelEnded>(container).To<DisableControlCommand>();
    // The fader raised here stays up until the FadeOutCommand of SwitchingToHome lifts it.
    BindSignalToCommand<LevelRestarting>(container)
        .To<EndLevelAttemptCommand<LevelAttemptEnd::Left>>()
        .To<FadeInCommand>()
        // The analytics hear of an attempt left by the home button as a failure at its own time and point.
        .To<TrackLevelLeftCommand>()
        .To<SignalWrapper<LevelEnded>>()
        .To<WaitFrameCommand>()
        .To<SignalWrapper<SwitchingToHome>>();
}

}  // namespace Kestrova::Vortane::Game
