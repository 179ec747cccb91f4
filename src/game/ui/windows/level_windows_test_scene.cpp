/*
 * Drives the scene for trying out the level windows. On creation the component binds itself as
 * both level counters. After that each Open method goes through one template, which hides the
 * scene's buttons and has the UI builder create the window.
 */
#include "game/ui/windows/level_windows_test_scene.h"

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "game/ui/windows/level_windows.h"

namespace Kestrova::Vortane::Game {

void LevelWindowsTestScene::Describe(Engine::TypeBuilder<LevelWindowsTestScene>& type) {
    type.Inject(&LevelWindowsTestScene::uiBuilder)
        .Field("coins", &LevelWindowsTestScene::coins)
        .Field("kills", &LevelWindowsTestScene::kills)
        .Field("menu", &LevelWindowsTestScene::menu)
        .Method("OpenCrafting", &LevelWindowsTestScene::OpenCrafting)
        .Method("OpenStagedProgress", &LevelWindowsTestScene::OpenStagedProgress)
        .Method("OpenGame", &LevelWindowsTestScene::OpenGame)
        .Method("OpenPlay", &LevelWindowsTestScene::OpenPlay)
        .Method("OpenLevelCompleted", &LevelWindowsTestScene::OpenLevelCompleted)
        .Method("OpenLevelFailed", &LevelWindowsTestScene::OpenLevelFailed)
        .Method("OpenSettings", &LevelWindowsTestScene::OpenSettings);
}

void LevelWindowsTestScene::Created() {
    // Opened alone, the scene has no level behind it: its figures take the place of the level's.
    Engine::Container& container = Engine::Application::Current().GetContainer();
    // Done at creation, before a button opens a window, so that views injected later read their
    // numbers from this component. The bindings go into the application's container.
    container.Replace<ILevelCoinsCounter>(*this);
    container.Replace<IKilledEnemiesCounter>(*this);
}

// The log line is the whole effect: no coins are stored. Apply ends up here too, with a multiplier
// of 1.
void LevelWindowsTestScene::ApplyMultiplied(int multiplier) {
    Engine::Log::Info("The level's coins paid at x{0}.", multiplier);
}

template <class T>
void LevelWindowsTestScene::Open() {
    // The menu may be left unset: then nothing is hidden and the window still opens.
    if (Engine::Object* buttons = menu.Get()) {
        buttons->SetActive(false);
    }
    uiBuilder->CreateWindow<T>();
}

void LevelWindowsTestScene::OpenCrafting() {
    Open<CraftingWindow>();
}

void LevelWindowsTestScene::OpenStagedProgress() {
    Open<StagedProgressWindow>();
}

void LevelWindowsTestScene::OpenGame() {
    Open<GameWindow>();
}

void LevelWindowsTestScene::OpenPlay() {
    Open<StagedProgressWindow>();
    // This second Open finds the buttons already inactive and only adds its window.
    Open<GameWindow>();
}

void LevelWindowsTestScene::OpenLevelCompleted() {
    Open<LevelCompletedWindow>();
}

void LevelWindowsTestScene::OpenLevelFailed() {
    Open<LevelFailedWindow>();
}

void LevelWindowsTestScene::OpenSettings() {
    Open<SettingsWindow>();
}

}  // namespace Kestrova::Vortane::Game
