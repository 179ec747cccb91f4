#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/window.h"

namespace Kestrova::Vortane::Game {

class GameProgressBar;
class ILevelCoinsCounter;
class SkipButton;
class SplashProgressBar;
class StarsSpawner;

/// Home, between levels: starts the level when crafting has ended or its play button is pressed, and opens the
/// settings over itself. When it goes it takes an open settings window with it.
class CraftingWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<CraftingWindow>& type);

    /// Sends the player into the level and closes, the first time only.
    void StartGame();
    /// Opens the settings; this window stays open under them.
    void OpenSettingsWindow();

    /// Run from the window's start until the crafted weapon appears in the hands.
    std::vector<Engine::Ref<StarsSpawner>> starsSpawners;

protected:
    void Start() override;
    void Destroyed() override;

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
    Engine::Injected<Engine::SignalBus> signalBus;
    bool started = false;

    void StopStars();
};

/// Shows how far the player has come through the level, from its start until the player goes home.
class StagedProgressWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<StagedProgressWindow>& type);

    /// Set up for the current level once, as the window starts.
    Engine::Ref<GameProgressBar> stagedProgressBar;

protected:
    void Start() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Holds the controls of play; the level's end closes it.
class GameWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<GameWindow>& type);

protected:
    void Start() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// The result of a won level. It completes the level once, whichever of its buttons comes first, and pays the
/// level's coins at most once.
class LevelCompletedWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<LevelCompletedWindow>& type);

    /// Completes the level and closes, the first time only.
    void Next();
    /// Puts the level's coin reward into the backpack and moves on; nothing once the window is closing.
    void AddLevelCoins();
    /// From the first Next on: the level is completed, and nothing more is paid.
    bool IsClosing() const { return isClosing; }

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ILevelCoinsCounter> levelCoinsCounter;
    bool isClosing = false;
};

/// The result of a lost level: restart goes home, unless the rewarded skip is under way or has been watched, in which
/// case the level completes instead and that closes the window.
class LevelFailedWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<LevelFailedWindow>& type);

    /// Fails the level and closes, the first time only, and never while the skip owns the level's end.
    void Restart();
    bool IsClosing() const { return isClosing; }

    Engine::Ref<SkipButton> skipButton;

protected:
    void Start() override;

private:
    void OnLevelCompleting();

    Engine::Injected<Engine::SignalBus> signalBus;
    bool isClosing = false;
};

/// The switches of music, sound and vibration, and the way to the privacy terms. Control comes back to the game when
/// it closes, however it is closed.
class SettingsWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<SettingsWindow>& type);

    /// Opens the consent window over this one.
    void OpenPrivacyAndPolicy();

protected:
    void BeforeClosing() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    bool closingAnnounced = false;
};

/// A plain start screen for scenes that place one: play, or the settings, and either way it closes.
class HomeWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<HomeWindow>& type);

    /// Each acts the first time only, as the window closes.
    void StartGame();
    void OpenSettingsWindow();

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    bool acted = false;
};

/// A loading screen for scenes that place one: its bar moves through the steps, the next one after a random wait,
/// until it reaches the last. Seconds of game time.
class SplashWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<SplashWindow>& type);

    Engine::Ref<SplashProgressBar> progressBar;
    float minRandomDelay = 0.5F;
    float maxRandomDelay = 2.0F;
    /// The normalised stops of the bar, in order.
    std::vector<float> progressSteps;
    /// How near the last step counts as there.
    float epsilon = 0.01F;

protected:
    void Start() override;
    void BeforeClosing() override;

private:
    Engine::Routine Progress();

    Engine::Routine progress;
};

}  // namespace Kestrova::Vortane::Game
