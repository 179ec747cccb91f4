/*
 * Carries out scene changes and splash steps as commands of a chain. A command that holds the
 * chain calls Lock, hands its GetUnlock callback to a routine or to the splash, and returns; the
 * chain goes on when that callback runs. Scene work starts on the injected coroutine provider and
 * reaches the world and the scene loader through the current Application. The commands with an
 * Execute of their own return a task and take no lock.
 */
#include "framework/flow/scene_commands.h"

#include "engine/async/waits.h"
#include "engine/platform/application.h"
#include "framework/flow/scenes.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// Seconds of game time between two looks at a scene that loads.
constexpr double loadLookInterval = 0.1;
/// Seconds that the splash takes to go.
constexpr float splashRemoval = 0.9F;

/// Whether a scene of this name became active since it was made, for as long as it lives.
class ActivationWatch {
public:
    ActivationWatch(Engine::World& world, std::string name) : world(world), scene(std::move(name)) {
        // The listener captures `this` and is keyed by it for the destructor to remove, which is
        // why the watch can't be copied.
        world.ActiveSceneChanged.Add(
            this, [this](Engine::Scene& active) { activated = activated || active.GetName() == scene; });
    }
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;
    ~ActivationWatch() { world.ActiveSceneChanged.RemoveAll(this); }

    bool HasActivated() const { return activated; }

private:
    Engine::World& world;
    std::string scene;
    bool activated = false;
};

}  // namespace

Engine::Routine SwitchScene(Engine::CoroutineOwner& owner, std::string scene, std::function<void()> unlock) {
    (void)owner;
    Engine::Application& application = Engine::Application::Current();
    Engine::World& world = application.GetWorld();
    Engine::SceneLoader& loader = application.GetSceneLoader();
    // Copied first because unloading changes the world's own list, and held as Ref because a scene
    // may go while an earlier unload is awaited; the test of `each` skips such a one.
    std::vector<Engine::Ref<Engine::Scene>> open;
    for (Engine::Scene* each : world.GetScenes()) {
        open.emplace_back(*each);
    }
    for (const Engine::Ref<Engine::Scene>& each : open) {
        if (each && each->GetName() != Scenes::Loader && each->GetName() != Scenes::Splash) {
            co_await loader.UnloadScene(*each);
        }
    }
    // Made before the load begins, so that an activation by the scene's own Start can't slip past
    // it.
    const ActivationWatch watch(world, scene);
    const Engine::SceneLoading loading = loader.LoadScene(scene, {.additive = true});
    while (!loading.IsDone()) {
        co_await Engine::Seconds(loadLookInterval);
    }
    Engine::Scene* loaded = loading.GetTask().GetResult();
    if (loaded != nullptr && !watch.HasActivated()) {
        world.SetActiveScene(*loaded);
    }
    if (unlock) {
        unlock();
    }
}

void SwitchSceneCommand::Run() {
    const bool block = GetBlockExecution();
    if (block) {
        Lock();
    }
    // The scene and the callback go into the routine's frame as by-value parameters, so it doesn't
    // read this command's members after a wait.
    coroutineProvider->StartCoroutine([scene = GetScene(), unlock = block ? GetUnlock() : std::function<void()>()](
                                          Engine::CoroutineOwner& owner) { return SwitchScene(owner, scene, unlock); });
}

std::string SwitchToGameCommand::GetScene() const {
    return std::string(Scenes::Game);
}

std::string StartGameSceneLoadingCommand::GetScene() const {
    return std::string(Scenes::Game);
}

namespace {

Engine::Routine UnloadGame(Engine::CoroutineOwner& owner, std::function<void()> unlock) {
    (void)owner;
    Engine::Application& application = Engine::Application::Current();
    // With no "Game" open there is nothing to wait for, and the chain is released without a wait.
    if (Engine::Scene* game = application.GetWorld().FindScene(Scenes::Game)) {
        co_await application.GetSceneLoader().UnloadScene(*game);
    }
    unlock();
}

}  // namespace

void UnloadGameSceneCommand::Run() {
    Lock();
    coroutineProvider->StartCoroutine(
        [unlock = GetUnlock()](Engine::CoroutineOwner& owner) { return UnloadGame(owner, unlock); });
}

Engine::Task<> InitSplashCommand::Execute() {
    splash->Init();
    return Engine::CompletedTask();
}

void RemoveSplashCommand::Run() {
    Lock();
    splash->Remove(GetUnlock(), splashRemoval);
}

Engine::Task<> InitializeAddressablesCommand::Execute() {
    co_await Engine::Catalogue::Current().Initialize();
}

}  // namespace Kestrova::Vortane::Framework
