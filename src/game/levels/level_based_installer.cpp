#include "game/levels/level_based_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/levels/attempt_provider.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/flow/levels_validator.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_state_tracker.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Takes the level services, so that the current level, the state and the attempts exist before any module's
/// start-up step runs.
class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::levelProvider)
            .Inject(&Initializer::levelStateProvider)
            .Inject(&Initializer::attemptProvider);
    }

    void Prepare() override {}

private:
    Engine::Injected<ILevelProvider> levelProvider;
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
    container.Bind<ILevelProvider, Services::ISaveableOf<LevelSave>, Services::ISaveable>().To<LevelProvider>();
    container.Bind<ILevelConfigProvider>().To<LevelConfigProvider>();
    container.Bind<ILevelsValidator>().To<PrefabLevelsValidator>();
    container.Bind<ILevelStateProvider>().To<LevelStateTracker>();
    container.Bind<IAttemptProvider, Services::ISaveableOf<LastAttemptSave>, Services::ISaveable>()
        .To<AttemptProvider>();

    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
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
}

}  // namespace Kestrova::Vortane::Game
