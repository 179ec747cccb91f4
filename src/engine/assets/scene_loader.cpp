#include "engine/assets/scene_loader.h"

#include "engine/assets/content.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"

namespace Engine {

SceneLoading SceneLoader::LoadScene(std::string name, SceneLoadOptions options) {
    auto progress = std::make_shared<Progress>();
    progress->allowed = options.activate;
    Task<Scene*> task = Load(std::move(name), options, progress);
    return {std::move(task), std::move(progress)};
}

Task<> SceneLoader::TakeTurn(int priority) {
    turns.push_back({priority, turns.size(), {}});
    Task<> turn = turns.back().granted.GetTask();
    if (!granting) {
        granting = true;
        GrantTurns();
    }
    return turn;
}

Task<> SceneLoader::GrantTurns() {
    co_await NextFrame();
    granting = false;
    // Each load runs inside its grant up to its next wait; loads that it asks for take their turns later.
    std::vector<Turn> due = std::exchange(turns, {});
    std::ranges::sort(due, [](const Turn& a, const Turn& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
    });
    for (Turn& turn : due) {
        turn.granted.SetResult();
    }
}

Task<Scene*> SceneLoader::Load(std::string name, SceneLoadOptions options, std::shared_ptr<Progress> progress) {
    co_await TakeTurn(options.priority);
    if (progress->cancelled) {
        co_return nullptr;
    }
    try {
        const SceneFile file = content.ReadScene(name);
        progress->ready = true;
        if (!progress->allowed) {
            co_await Until([progress] { return progress->allowed || progress->cancelled; });
        }
        if (progress->cancelled) {
            co_return nullptr;
        }
        // Built at activation, so that nothing of the scene exists before it.
        std::vector<std::unique_ptr<Object>> roots = content.BuildScene(file, world);
        if (!options.additive) {
            for (Scene* open : world.GetScenes()) {
                world.UnloadScene(*open);
            }
        }
        Scene& scene = world.BeginScene(name);
        for (std::unique_ptr<Object>& root : roots) {
            world.Adopt(std::move(root), scene, nullptr);
        }
        world.ActivateScene(scene);
        co_return &scene;
    } catch (const Error& error) {
        // A load that nobody awaits would otherwise fail in silence, and the level would never start.
        Log::Exception(error);
        throw;
    }
}

Task<> SceneLoader::UnloadScene(Scene& scene) {
    if (scene.IsPersistent()) {
        throw Error("The scene that keeps objects across loads cannot be unloaded.");
    }
    return Unload(Ref<Scene>(scene));
}

Task<> SceneLoader::Unload(Ref<Scene> scene) {
    co_await NextFrame();
    if (Scene* target = scene.Get()) {
        world.UnloadScene(*target);
    }
}

}  // namespace Engine
