#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/inject/signal_bus.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/common/level_configs.h"
#include "game/levels/level_based_installer.h"
#include "game/levels/level_provider.h"
#include "game/player/player_world.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game::Testing {

/// Counts the requests for a save.
class CountingSaveScheduler final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

/// The game's content with three area scenes of the catalogue ("FlowArea1", "FlowArea2", and "FlowBare" without an
/// area), two area templates ("Grove", "Dune") and a scene "FlowHost" for each kind of level parent.
inline void WriteFlowContent(const ContentCopy& content) {
    for (const char* id : {"FlowArea1", "FlowArea2"}) {
        content.Write(std::string("Scenes/") + id + ".json",
                      std::string(R"({"roots": [{"name": "Area", "components": [{"type": "PrefabArea", "areaId": ")") +
                          id + R"("}]}, {"name": "Prop"}]})");
    }
    content.Write("Scenes/FlowBare.json", R"({"roots": [{"name": "Nothing"}]})");
    for (const char* id : {"Grove", "Dune"}) {
        content.Write(std::string("Levels/Generated/") + id + ".json",
                      std::string(R"({"name": ")") + id + R"(", "components": [{"type": "PrefabArea", "areaId": ")" +
                          id + R"("}]})");
    }
    for (const char* parent : {"AddressableSceneLevelParent", "SceneLevelParent", "PrefabLevelParent"}) {
        content.Write(
            std::string("Scenes/FlowHost") + parent + ".json",
            std::string(R"({"roots": [{"name": "LevelParent", "components": [{"type": ")") + parent + R"("}]}]})");
    }
}

inline LevelConfig FlowConfig(std::string levelId, std::string areaId) {
    LevelConfig config;
    config.LevelId = std::move(levelId);
    config.AreaId = std::move(areaId);
    return config;
}

/// The game module and the level framework's module over that content, with levels "L1" to "L3" in play order on
/// the areas `areas`, and the save system's part a counter of requests. `install` binds more before the game
/// module installs; `addTypes` adds a test's own types.
class LevelFlowWorld {
public:
    LevelFlowWorld(const ContentCopy& content, std::vector<std::string> areas,
                   const std::function<void(Engine::Container&)>& install = {},
                   std::function<void(Engine::TypeRegistry&)> addTypes = {})
        : world(content, std::move(addTypes), false, [&](Engine::Container& container) {
              container.Bind<Services::ISaveScheduler>().FromInstance(saves);
              container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
              auto made = std::make_unique<LevelBasedConfigs>();
              for (std::size_t i = 0; i < areas.size(); ++i) {
                  const std::string id = "L" + std::to_string(i + 1);
                  made->LevelsOrder.MainLevelsOrder.push_back(id);
                  made->LevelConfigs.push_back(FlowConfig(id, areas[i]));
              }
              configs = made.get();
              container.Bind<LevelBasedConfigs>().FromInstance(std::move(made));
              LevelBasedInstaller().Install(container);
              if (install) {
                  install(container);
              }
          }) {
        for (Services::ISaveable* saveable : Resolve<Services::ISaveablesRegistry>().GetSaveables()) {
            saveable->PrepareInitial();
        }
        world.application->GetWorld().SceneLoaded.Add(
            static_cast<void*>(nullptr), [this](Engine::Scene& scene) { loads.push_back(scene.GetName()); });
    }

    template <class T>
    T& Resolve() {
        return world.Resolve<T>();
    }
    template <class T>
    void Fire() {
        Resolve<Engine::SignalBus>().Fire<T>();
    }
    /// Opens a scene beside the others and runs a frame, so that its components have started.
    Engine::Scene& Open(const std::string& name) {
        const Engine::SceneLoading loading = world.application->GetSceneLoader().LoadScene(name);
        world.RunUntil(loading.GetTask());
        Engine::Scene* scene = loading.GetTask().GetResult();
        world.Frames();
        return *scene;
    }
    Engine::World& GetWorld() { return world.application->GetWorld(); }

    CountingSaveScheduler saves;
    /// Set while the world is built, so declared before it.
    LevelBasedConfigs* configs = nullptr;
    PlayerWorld world;
    /// The names of the scenes loaded since the start, in order.
    std::vector<std::string> loads;
};

}  // namespace Kestrova::Vortane::Game::Testing
