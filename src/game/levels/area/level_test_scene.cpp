/*
 * Opens one level area and brings it to a running level in a single coroutine begun from Start.
 * Storage gets the weapon first, then come the area scene, its look, the player, the points and
 * the start, each stage relying on the ones before it. A failed load or a missing view ends the
 * run with an error in the log.
 */
#include "game/levels/area/level_test_scene.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/common/point.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/look/level_settings.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

Engine::FireAndForget LevelTestScene::Open() {
    // Subscribed ahead of the load, so signals sent while the area opens are logged too.
    signalBus->Subscribe<LevelCompleting>(this, [this] { Engine::Log::Info("The level test completes {0}.", areaId); });
    signalBus->Subscribe<LevelFailing>(this, [this] { Engine::Log::Info("The level test fails {0}.", areaId); });
    signalBus->Subscribe<PointChanged>(this, [](const PointChanged& changed) {
        if (const Point* point = changed.Current.Get()) {
            Engine::Log::Info("The level test heads for {0}.", point->GetObject().GetName());
        }
    });
    craftedWeapons->AddNewWeapon({weaponId});
    area = Engine::Catalogue::Current().LoadScene(areaId, {.additive = true});
    const Engine::Ref<Engine::Scene> scene = co_await area;
    if (!scene) {
        Engine::Log::Error("The level test could not open \"{0}\": {1}", areaId, area.GetError());
        co_return;
    }
    // The count is checked first because an empty scene has no root 0; it then takes the same
    // error path as a root without the view.
    LevelMainView* view = scene->GetRootCount() == 0 ? nullptr : scene->GetRoot(0).GetComponent<LevelMainView>();
    if (view == nullptr) {
        Engine::Log::Error("The first root of \"{0}\" has no LevelMainView.", areaId);
        co_return;
    }
    level.LevelNumber = levelNumber;
    // A test area may keep its look in its own scene.
    if (LevelSettingsTuner* tuner = view->settingsTuner.Get()) {
        co_await tuner->ApplyLevelSettings(level, *scene);
    }
    view->CreatePlayer();
    // Needs the player made just above. The selector and the points are both awaited, so
    // StartLevel runs only when they have finished.
    co_await view->GetPlayer()->GetWeaponSelector().Init();
    co_await view->InitializePoints();
    view->StartLevel();
    Engine::Log::Info("The level test starts {0}.", areaId);
}

void LevelTestScene::Destroyed() {
    if (Engine::SignalBus* bus = signalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

}  // namespace Kestrova::Vortane::Game
