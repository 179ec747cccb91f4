/*
 * Holds the windows around a level, from splash and home through crafting and play to the result
 * and the settings. They act on the rest of the game by firing signals on the signal bus, and
 * several close when such a signal arrives. Since a closing window can still receive presses, the
 * actions that must happen once are guarded by a flag, which is set before the signal is fired so
 * that a handler calling back in finds it already set.
 */
#include "game/ui/windows/level_windows.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/platform/application.h"
#include "game/common/crafting_signals.h"
#include "game/common/game_signals.h"
#include "game/common/level_counters.h"
#include "game/common/level_signals.h"
#include "game/ui/progress/level_progress.h"
#include "game/ui/progress/splash_progress_bar.h"
#include "game/ui/stars.h"
#include "game/ui/windows/result_elements.h"
#include "services/consent/consent.h"

namespace Kestrova::Vortane::Game {

void CraftingWindow::Describe(Engine::TypeBuilder<CraftingWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&CraftingWindow::uiBuilder)
        .Inject(&CraftingWindow::signalBus)
        .Method("StartGame", &CraftingWindow::StartGame)
        .Method("OpenSettingsWindow", &CraftingWindow::OpenSettingsWindow)
        .Field("starsSpawners", &CraftingWindow::starsSpawners);
}

void CraftingWindow::Start() {
    signalBus->Subscribe<CraftingEnded>(this, &CraftingWindow::StartGame);
    // The first change of hands stops the stars for good, as this window starts the spawners only
    // here in Start.
    signalBus->Subscribe<CraftingHandsChanged>(this, &CraftingWindow::StopStars);
    for (const Engine::Ref<StarsSpawner>& spawner : starsSpawners) {
        if (StarsSpawner* alive = spawner.Get()) {
            alive->StartSpawning();
        }
    }
}

void CraftingWindow::StopStars() {
    for (const Engine::Ref<StarsSpawner>& spawner : starsSpawners) {
        if (StarsSpawner* alive = spawner.Get()) {
            alive->StopSpawning();
        }
    }
}

void CraftingWindow::StartGame() {
    // A second start would build a second level over the first.
    if (started) {
        return;
    }
    started = true;
    signalBus->Fire<SwitchingToGame>();
    Close();
}

void CraftingWindow::OpenSettingsWindow() {
    signalBus->Fire<SettingsOpening>();
}

void CraftingWindow::Destroyed() {
    // OpenSettingsWindow leaves this window open, so the settings may still be showing when it
    // goes; they are closed along with it. The loop ends after the first one found, and so does
    // not walk on through a list that closing may change.
    for (const Engine::Ref<Framework::Window>& window : uiBuilder->GetCurrentWindows()) {
        if (auto* settings = dynamic_cast<SettingsWindow*>(window.Get())) {
            settings->Close();
            break;
        }
    }
}

void StagedProgressWindow::Describe(Engine::TypeBuilder<StagedProgressWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&StagedProgressWindow::signalBus)
        .Field("stagedProgressBar", &StagedProgressWindow::stagedProgressBar);
}

void StagedProgressWindow::Start() {
    signalBus->Subscribe<SwitchingToHome>(this, [this] { Close(); });
    if (GameProgressBar* bar = stagedProgressBar.Get()) {
        bar->ActivateGameProgressBar();
    }
}

void GameWindow::Describe(Engine::TypeBuilder<GameWindow>& type) {
    type.Base<Framework::Window>().Inject(&GameWindow::signalBus);
}

void GameWindow::Start() {
    signalBus->Subscribe<LevelEnded>(this, [this] { Close(); });
}

void LevelCompletedWindow::Describe(Engine::TypeBuilder<LevelCompletedWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&LevelCompletedWindow::signalBus)
        .Inject(&LevelCompletedWindow::levelCoinsCounter)
        .Method("Next", &LevelCompletedWindow::Next)
        .Method("AddLevelCoins", &LevelCompletedWindow::AddLevelCoins);
}

void LevelCompletedWindow::Next() {
    if (isClosing) {
        return;
    }
    isClosing = true;
    signalBus->Fire<LevelCompleted>();
    Close();
}

void LevelCompletedWindow::AddLevelCoins() {
    // A press while the window fades out would pay again on top of the first payment.
    if (isClosing) {
        return;
    }
    // The coins are applied before Next fires LevelCompleted. The flag is left for Next to set: if
    // it were set here, Next would return at once and the window would stay open.
    levelCoinsCounter->Apply();
    Next();
}

void LevelFailedWindow::Describe(Engine::TypeBuilder<LevelFailedWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&LevelFailedWindow::signalBus)
        .Field("skipButton", &LevelFailedWindow::skipButton)
        .Method("Restart", &LevelFailedWindow::Restart);
}

void LevelFailedWindow::Start() {
    signalBus->Subscribe<LevelCompleting>(this, &LevelFailedWindow::OnLevelCompleting);
}

void LevelFailedWindow::Restart() {
    SkipButton* skip = skipButton.Get();
    // A skip button that is already closing blocks the restart too, so one level is not both
    // skipped and failed. The button itself is optional, hence the null tests.
    if (isClosing || (skip != nullptr && skip->IsClosing())) {
        return;
    }
    isClosing = true;
    if (skip != nullptr) {
        skip->Hide();
    }
    signalBus->Fire<LevelFailed>();
    Close();
}

void LevelFailedWindow::OnLevelCompleting() {
    // The level is being completed, by the skip or otherwise: a restart must not fail it on top.
    isClosing = true;
    Close();
}

void SettingsWindow::Describe(Engine::TypeBuilder<SettingsWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&SettingsWindow::signalBus)
        .Method("OpenPrivacyAndPolicy", &SettingsWindow::OpenPrivacyAndPolicy);
}

void SettingsWindow::OpenPrivacyAndPolicy() {
    // Only the signal is fired here; the settings window stays open.
    signalBus->Fire(Services::ConsentFlowStarting{});
}

void SettingsWindow::BeforeClosing() {
    // The base class is called on every close, ahead of the guard; only the signal is limited to
    // one.
    Window::BeforeClosing();
    // A second close while the first fades out gives control back only once.
    if (closingAnnounced) {
        return;
    }
    closingAnnounced = true;
    signalBus->Fire<SettingsClosing>();
}

void HomeWindow::Describe(Engine::TypeBuilder<HomeWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&HomeWindow::signalBus)
        .Method("StartGame", &HomeWindow::StartGame)
        .Method("OpenSettingsWindow", &HomeWindow::OpenSettingsWindow);
}

void HomeWindow::StartGame() {
    // The flag is shared with OpenSettingsWindow, so whichever button is pressed first wins and
    // the other does nothing.
    if (acted) {
        return;
    }
    acted = true;
    signalBus->Fire<SwitchingToGame>();
    Close();
}

void HomeWindow::OpenSettingsWindow() {
    if (acted) {
        return;
    }
    acted = true;
    signalBus->Fire<SettingsOpening>();
    Close();
}

void SplashWindow::Describe(Engine::TypeBuilder<SplashWindow>& type) {
    type.Base<Framework::Window>()
        .Field("progressBar", &SplashWindow::progressBar)
        .Field("minRandomDelay", &SplashWindow::minRandomDelay)
        .Field("maxRandomDelay", &SplashWindow::maxRandomDelay)
        .Field("progressSteps", &SplashWindow::progressSteps)
        .Field("epsilon", &SplashWindow::epsilon);
}

void SplashWindow::Start() {
    SplashProgressBar* bar = progressBar.Get();
    // front() here and back() in Progress need at least one step, so without steps or a bar the
    // routine is not started at all.
    if (bar == nullptr || progressSteps.empty()) {
        return;
    }
    bar->UpdateProgressTo(progressSteps.front());
    progress = Progress();
}

Engine::Routine SplashWindow::Progress() {
    // Each pass waits a random time, then asks for the first step above the bar's present value:
    // with steps 0.3, 0.6 and 1.0, a bar at 0.3 is sent to 0.6. The steps have to be listed in
    // rising order, or smaller ones after a larger one are passed over. The loop ends within
    // epsilon of the last step.
    while (std::abs(progressBar->CurrentProgress() - progressSteps.back()) > epsilon) {
        co_await Engine::Seconds(Engine::Application::Current().GetRandom().Range(minRandomDelay, maxRandomDelay));
        const float current = progressBar->CurrentProgress();
        for (const float step : progressSteps) {
            if (step > current) {
                progressBar->UpdateProgressTo(step);
                break;
            }
        }
    }
}

void SplashWindow::BeforeClosing() {
    Window::BeforeClosing();
    // The routine reads progressBar on every pass, so it is stopped as soon as closing begins.
    progress.Stop();
}

}  // namespace Kestrova::Vortane::Game
