#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/ui/icons.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "game/levels/crystal_pickable_provider.h"
#include "game/levels/level_based_installer.h"
#include "game/player/player_world.h"
#include "services/saves/saveable.h"
#include "services/wallet/wallet_views.h"

namespace Kestrova::Vortane::Game::Testing {

/// Takes save requests and writes nothing.
class NoSaves final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override {}
};

inline LevelConfig LevelOf(std::string id, std::vector<LevelSpecifications> specifications = {},
                           std::string world = "World_1") {
    LevelConfig config;
    config.LevelId = std::move(id);
    config.AreaId = "Area_" + config.LevelId;
    config.WorldThemeId = std::move(world);
    config.Specifications = std::move(specifications);
    return config;
}

/// `count` plain levels "L1", "L2"... of one world.
inline std::vector<LevelConfig> PlainLevels(int count) {
    std::vector<LevelConfig> levels;
    for (int i = 1; i <= count; ++i) {
        levels.push_back(LevelOf("L" + std::to_string(i)));
    }
    return levels;
}

/// The game's module and the level framework over the baked content, with levels and crystals of a test's own: the
/// levels play in the order given, and a level gives the crystal that `crystals` names for it. Interface elements
/// are made under a screen canvas.
class UiWorld {
public:
    UiWorld(const ContentCopy& content, std::vector<LevelConfig> levels,
            std::vector<CrystalPickableConfig> crystals = {})
        : world(content, {}, false, [&](Engine::Container& container) {
              container.Bind<Services::ISaveScheduler>().FromInstance(saves);
              container.Bind<Framework::Icons>();
              container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
              auto configs = std::make_unique<LevelBasedConfigs>();
              for (const LevelConfig& level : levels) {
                  configs->LevelsOrder.MainLevelsOrder.push_back(level.LevelId);
              }
              configs->LevelConfigs = std::move(levels);
              container.Bind<LevelBasedConfigs>().FromInstance(std::move(configs));
              auto game = std::make_unique<VortaneConfig>();
              game->CrystalPickableConfigs = std::move(crystals);
              container.Bind<VortaneConfig>().FromInstance(std::move(game));
              LevelBasedInstaller().Install(container);
          }) {
        for (Services::ISaveable* saveable : world.Resolve<Services::ISaveablesRegistry>().GetSaveables()) {
            saveable->PrepareInitial();
        }
        world.Resolve<Framework::Icons>().Register<Services::WalletIcons>();
        canvas = &Engine::CreateObject("Hud");
        canvas->AddComponent<Engine::Canvas>();
    }

    void GoTo(int levelNumber) { world.Resolve<ILevelProvider>().MoveTo(levelNumber); }
    Engine::SignalBus& Bus() { return world.Resolve<Engine::SignalBus>(); }
    /// An instance of the template at the content path under the canvas, injected.
    template <class T = Engine::Object>
    T& Make(std::string_view path) {
        return Engine::Resources::LoadTemplate<T>(path).Instantiate({.parent = canvas});
    }
    void RunSeconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    NoSaves saves;
    PlayerWorld world;
    Engine::Object* canvas = nullptr;
};

}  // namespace Kestrova::Vortane::Game::Testing
