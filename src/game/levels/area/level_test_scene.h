#pragma once

#include <string>

#include "engine/assets/catalogue.h"
#include "engine/async/fire_and_forget.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level.h"

namespace Kestrova::Vortane::Game {

class ICraftedWeaponsStorage;

/// The glue of the level test scenes, standing in for the level flow: it opens a level area by its id beside the
/// scene's cameras, makes the points' enemies and the player with the weapon given, gives the area its look, and starts
/// the level. It logs when the level starts, completes and fails, for scripted runs.
class LevelTestScene final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelTestScene>& type) {
        type.Inject(&LevelTestScene::craftedWeapons)
            .Inject(&LevelTestScene::signalBus)
            .Field("areaId", &LevelTestScene::areaId)
            .Field("weaponId", &LevelTestScene::weaponId)
            .Field("levelNumber", &LevelTestScene::levelNumber);
    }

private:
    void Start() override { Open(); }
    Engine::FireAndForget Open();

    void Destroyed() override;

    Engine::Injected<ICraftedWeaponsStorage> craftedWeapons;
    Engine::Injected<Engine::SignalBus> signalBus;
    std::string areaId;
    std::string weaponId = "PW_Fire";
    /// The level whose look the area takes.
    int levelNumber = 1;
    Level level;
    Engine::SceneHandle area;
};

}  // namespace Kestrova::Vortane::Game
