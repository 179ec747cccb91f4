/*
 * Runs the result, home, crafting, settings, play, splash and weapon reward windows inside a real
 * application and checks what they pay, signal and close. The fixture writes minimal templates to
 * a temporary content folder, binds fakes for coins, ads, sounds and weapon storage, and loads a
 * scene with a window root. A test opens a window, calls its button methods or fires a signal,
 * ends a pending ad by hand and advances frames. Effects come back through the fakes and one
 * shared journal of signal and weapon entries, whose order is part of what is checked.
 */
#include "game/ui/windows/level_windows.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particles.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/module_installer.h"
#include "framework/flow/game_scene.h"
#include "framework/sound/quiet_sounds.h"
#include "framework/sound/sound_module.h"
#include "framework/sound/sounds.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_installer.h"
#include "game/ads/advertiser.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/game_signals.h"
#include "game/common/level_counters.h"
#include "game/common/level_signals.h"
#include "game/levels/reward/rewarded_weapons_queue.h"
#include "game/sound/vortane_sounds.h"
#include "game/ui/progress/splash_progress_bar.h"
#include "game/ui/ui_types.h"
#include "game/ui/windows/result_elements.h"
#include "game/ui/windows/weapon_reward_window.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Sdk::AdWatchResult;

/// A level of 5 kills worth 50 coins and 7 picked coins, which notes every payment by its multiplier.
class Counters final : public ILevelCoinsCounter, public IKilledEnemiesCounter {
public:
    // The coin counter test reads this number back from the window's text as the final value.
    int Calculate() const override { return 57; }
    void ApplyMultiplied(int multiplier) override { payments.push_back(multiplier); }
    // Forwards to the multiplied payment, so a plain payment is recorded as 1 and a tripled one as
    // 3 in the same list.
    void Apply() override { ApplyMultiplied(1); }
    int CurrentKilledEnemiesAmount() const override { return kills; }

    // Can be changed by a test, but before the window opens, since the count starts then.
    int kills = 5;
    std::vector<int> payments;
};

/// Rewarded ads whose end the test decides; interstitials and the banner are never asked for here.
class Ads final : public IAdvertiser {
public:
    bool HasInterstitialAndNotCapped(std::string_view /*placement*/) override { return false; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string /*placement*/) override {
        return Engine::FromResult(AdWatchResult::NotAvailable);
    }
    bool HasRewardedVideos() override { return available; }
    bool HasRewardedVideoAndNotCapped(std::string_view /*placement*/) override { return available; }
    // Records the placement and returns a task that stays unfinished until End is called, which
    // lets a test act while the ad is on screen.
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override {
        shown.push_back(std::move(placement));
        // Each ad gets a new source, so End settles the latest request and a test can show a
        // second ad after the first has ended.
        pending = {};
        return pending.GetTask();
    }
    void ShowBanner() override {}
    void HideBanner() override {}

    // Tests check payments and the journal straight after this call without running a frame, so
    // the code awaiting the ad is expected to resume within it. Call it only after an ad has been
    // shown.
    void End(AdWatchResult result) { pending.SetResult(result); }

    // Answers both rewarded queries. A test without ads clears it before opening the window,
    // because the skip button's visibility is already settled once the window has started.
    bool available = true;
    std::vector<std::string> shown;
    Engine::CompletionSource<AdWatchResult> pending;
};

/// Offers one weapon and notes what was given; the storage notes what the next level would start with.
class Rewards final : public IRewardedQueueProvider, public ICraftedWeaponsStorage {
public:
    // Asking does not use the offer up: repeated calls return the same weapon.
    std::string GetNextWeaponId() override { return offered; }
    void RegisterWeaponUse(const std::string& usedWeaponId) override {
        journal->push_back("registered " + usedWeaponId);
    }
    void AddNewWeapon(const CraftedWeapon& craftedWeapon) override { journal->push_back("stored " + craftedWeapon.Id); }

    // In the reward window's template both tile C and tile D list this id, which makes the choice
    // between them testable.
    std::string offered = "PW_C";
    // Points at the fixture's journal and owns nothing. Sharing that list puts weapon entries and
    // signals in one order, so a test can tell that a weapon was stored before the window closed.
    // It has to be set before a weapon is given.
    std::vector<std::string>* journal = nullptr;
};

/// A Local root in a headless application on the virtual clock, with each window's template reduced to what its
/// code reaches, and a journal of the signals that the windows fire.
class LevelWindowsTest : public testing::Test {
protected:
    // The order matters: content is written before the application that reads it, bindings and
    // signals are set up before the container starts, and the scene with the window root is loaded
    // last so that Open has somewhere to put windows.
    LevelWindowsTest() {
        Write("UI/CraftingWindow.json", R"({"name": "CraftingWindow", "components": [{"type": "CraftingWindow"}]})");
        Write("UI/HomeWindow.json", R"({"name": "HomeWindow", "components": [{"type": "HomeWindow"}]})");
        Write("UI/SettingsWindow.json", R"({"name": "SettingsWindow", "components": [{"type": "SettingsWindow"}]})");
        Write("UI/GameWindow.json", R"({"name": "GameWindow", "components": [{"type": "GameWindow"}]})");
        Write("UI/StagedProgressWindow.json",
              R"({"name": "StagedProgressWindow", "components": [{"type": "StagedProgressWindow"}]})");
        // Both counters run for one second, which is 60 frames here. The three particle systems
        // stand in the order left, right, idle, while the controller lists only right and left;
        // idle is there to show that unlisted effects stay still.
        Write("UI/LevelCompletedWindow.json", R"({"name": "LevelCompletedWindow", "id": "window",
          "components": [{"type": "LevelCompletedWindow"}],
          "children": [
            {"name": "Coins", "id": "coins", "components": [{"type": "RectTransform"}, {"type": "Text"},
              {"type": "CoinsCountView", "counter": "#coins", "duration": 1, "ease": "Linear"}]},
            {"name": "Kills", "id": "kills", "components": [{"type": "RectTransform"}, {"type": "Text"},
              {"type": "EnemiesCountView", "counter": "#kills", "duration": 1, "ease": "InQuad"}]},
            {"name": "Multiply", "components": [
              {"type": "MultipliedCoinsButton", "levelCompletedWindow": "#window"}]},
            {"name": "Confetti", "components": [
              {"type": "ParticleSystem", "id": "left", "playOnAwake": false, "looping": false, "duration": 5},
              {"type": "ParticleSystem", "id": "right", "playOnAwake": false, "looping": false, "duration": 5},
              {"type": "ParticleSystem", "id": "idle", "playOnAwake": false, "looping": false, "duration": 5},
              {"type": "LevelCompletedEffectsController", "confettiEffects": ["#right", "#left"]}]}]})");
        // The skip button is reached through the window's own skipButton reference, so the tests
        // need no search by name for it.
        Write("UI/LevelFailedWindow.json", R"({"name": "LevelFailedWindow", "id": "window",
          "components": [{"type": "LevelFailedWindow", "skipButton": "#skip"}],
          "children": [{"name": "Skip", "id": "skip", "components": [{"type": "RectTransform"},
            {"type": "TweenAnimation", "id": "pulse", "animates": "Scale", "endValue": [2, 2, 1], "duration": 1},
            {"type": "SkipButton", "scaleAnimation": "#pulse", "scaleAnimationId": "pulse"}]}]})");
        // Two stops before the end, at 0.1 and 0.5; the splash test times the bar's passing of
        // exactly these values.
        Write("UI/SplashWindow.json", R"({"name": "SplashWindow",
          "components": [{"type": "SplashWindow", "progressBar": "#bar", "progressSteps": [0.1, 0.5, 1]}],
          "children": [{"name": "Bar", "id": "frame", "components": [{"type": "RectTransform", "sizeDelta": [100, 10]},
            {"type": "SplashProgressBar", "id": "bar", "body": "#frame", "fillTransform": "#fill"}],
            "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}]}]}]})");
        // Tiles A to D have indices 0 to 3. PW_C is the second id of C and the only id of D, so a
        // search has to look through a tile's whole list and settle on the first tile that
        // matches.
        Write("UI/WeaponRewardWindow.json", R"({"name": "WeaponRewardWindow", "id": "window",
          "components": [{"type": "RectTransform"}, {"type": "BumpCrossFader"}, {"type": "WeaponRewardWindow", "rewardViews": ["#a", "#b", "#c", "#d"], "getButton": "#get",
            "skipButton": "#skip", "getButtonScaleAnimation": "#pulse", "getButtonScaleAnimationId": "pulse",
            "ease": "Linear"}],
          "children": [
            {"name": "A", "components": [{"type": "Image", "id": "backA"},
              {"type": "RewardView", "id": "a", "back": "#backA", "PossibleRewardIds": ["PW_A"]}]},
            {"name": "B", "components": [{"type": "Image", "id": "backB"},
              {"type": "RewardView", "id": "b", "back": "#backB", "PossibleRewardIds": ["PW_B"]}]},
            {"name": "C", "components": [{"type": "Image", "id": "backC"},
              {"type": "RewardView", "id": "c", "back": "#backC", "PossibleRewardIds": ["PW_X", "PW_C"]}]},
            {"name": "D", "components": [{"type": "Image", "id": "backD"},
              {"type": "RewardView", "id": "d", "back": "#backD", "PossibleRewardIds": ["PW_C"]}]},
            {"name": "Get", "components": [{"type": "RectTransform"}, {"type": "Button", "id": "get"},
              {"type": "TweenAnimation", "id": "pulse", "animates": "Scale", "endValue": [2, 2, 1], "duration": 1}]},
            {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Button", "id": "skip"}]}]})");
        Write("Settings/SoundSettings.json", R"({"type": "VortaneSoundSettingsData", "sounds": []})");
        // Windows and pop-ups share one parent, and the root type is Local.
        Write("Scenes/Windows.json", R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiRoot", "windowsParent": "#windows", "popUpsParent": "#windows", "rootType": "Local"}],
          "children": [{"name": "Windows", "id": "windows", "components": [{"type": "RectTransform"}]}]}]})");
        // The virtual clock ties time to frames instead of the machine's speed, and the fixed seed
        // makes random waits repeat from run to run.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes =
                [](Engine::TypeRegistry& registry) {
                    // The templates name their components by type, so these types have to be
                    // registered before content that uses them is loaded.
                    Framework::AddUiTypes(registry);
                    Framework::AddSoundTypes(registry);
                    AddUiTypes(registry);
                    AddSoundTypes(registry);
                },
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Bind<Framework::UiBuilder>();
        // Both interfaces lead to the fixture's one object, so a test that changes or reads
        // counters works on what the windows use.
        container.Bind<ILevelCoinsCounter, IKilledEnemiesCounter>().FromInstance(counters);
        container.Bind<IAdvertiser>().FromInstance(ads);
        silence.vibrationsEnabled = false;
        container.Bind<Framework::ISounds, Framework::IVibrations>().FromInstance(silence);
        Framework::BindSettings<Framework::SoundSettings>(container);
        container.Bind<VortaneSounds, Framework::GameSounds>();
        // Set before the fake is bound, so it is ready by the time a window can give a weapon.
        rewards.journal = &journal;
        container.Bind<IRewardedQueueProvider, ICraftedWeaponsStorage>().FromInstance(rewards);
        auto& bus = container.Resolve<Engine::SignalBus>();
        // The journal uses short names of its own: OnRewardedAdSkipLevelWatched, for example,
        // appears as "SkipWatched".
        Note<SwitchingToGame>(bus, "SwitchingToGame");
        Note<SettingsOpening>(bus, "SettingsOpening");
        Note<SettingsClosing>(bus, "SettingsClosing");
        Note<LevelCompleted>(bus, "LevelCompleted");
        Note<LevelFailed>(bus, "LevelFailed");
        Note<OnRewardedAdSkipLevelWatched>(bus, "SkipWatched");
        Note<WeaponRewardWindowClosing>(bus, "WeaponRewardWindowClosing");
        // These signals are declared but not noted, so a test can fire them by hand without adding
        // entries to the journal it compares. The loop calls the same member function template
        // once for each signal type through a member pointer.
        for (auto declare :
             {&Engine::SignalBus::DeclareSignal<CraftingEnded>, &Engine::SignalBus::DeclareSignal<CraftingHandsChanged>,
              &Engine::SignalBus::DeclareSignal<SwitchingToHome>, &Engine::SignalBus::DeclareSignal<LevelEnded>,
              &Engine::SignalBus::DeclareSignal<LevelCompleting>,
              &Engine::SignalBus::DeclareSignal<LevelCompletedProgressBarFilled>,
              &Engine::SignalBus::DeclareSignal<Framework::GameSceneLoaded>}) {
            (bus.*declare)();
        }
        container.Start();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Windows");
        // Frames are run until the load has finished, so every test body begins with the window
        // root in place.
        while (!loading.IsDone()) {
            application->RunFrame();
        }
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    template <class T>
    void Note(Engine::SignalBus& bus, std::string name) {
        bus.DeclareSignal<T>();
        // The name is captured by value because the handler outlives this call. Entries are added
        // in the order in which the signals reach their handlers.
        bus.Subscribe<T>([this, name] { journal.push_back(name); });
    }

    /// Opens the window and lets it start.
    template <class T>
    T& Open() {
        T& window = application->GetContainer().Resolve<Framework::UiBuilder>().CreateWindow<T>();
        Frames(2);
        return window;
    }
    template <class T>
    void FireSignal() {
        application->GetContainer().Resolve<Engine::SignalBus>().Fire<T>();
    }
    // The tests count 60 frames as a second, so Frames(30) gives a closing window half a second to
    // disappear.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    template <class T>
    int CountOpen() {
        int open = 0;
        for (T* window : application->GetWorld().FindComponents<T>(true)) {
            // A window whose destruction has been requested counts as gone, even if the world
            // still finds it.
            open += window->GetObject().IsDestroyRequested() ? 0 : 1;
        }
        return open;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    Counters counters;
    Ads ads;
    Framework::Testing::QuietSounds silence;
    Rewards rewards;
    // Members are destroyed in reverse order, so the application goes before the temporary folder
    // and the fakes declared above it, which its container and windows refer to.
    std::unique_ptr<Engine::Application> application;
    std::vector<std::string> journal;
};

// The first call pays and completes the level; the three after it find the window already closing.
// A repeated payment would show as {1, 1} or {1, 3}, and a repeated completion as a second journal
// entry.
TEST_F(LevelWindowsTest, TheResultButtonsInQuickSuccessionCompleteTheLevelOnceAndPayOnce) {
    LevelCompletedWindow& window = Open<LevelCompletedWindow>();
    auto& multiply = *window.GetObject().FindChild("Multiply")->GetComponent<MultipliedCoinsButton>();
    window.AddLevelCoins();
    window.AddLevelCoins();
    window.Next();
    multiply.AddMultipliedLevelCoins();
    EXPECT_EQ(counters.payments, std::vector<int>{1}) << "paid once, at the plain rate";
    EXPECT_EQ(journal, std::vector<std::string>{"LevelCompleted"});
    // Closing is marked at once, but the window itself is only expected to be gone after the
    // frames below.
    EXPECT_TRUE(window.IsClosing());
    Frames(30);
    EXPECT_EQ(CountOpen<LevelCompletedWindow>(), 0);
}

// Payment belongs to the coin buttons. Next on its own only completes the level.
TEST_F(LevelWindowsTest, NextAloneCompletesTheLevelWithoutPaying) {
    Open<LevelCompletedWindow>().Next();
    EXPECT_TRUE(counters.payments.empty());
    EXPECT_EQ(journal, std::vector<std::string>{"LevelCompleted"});
}

TEST_F(LevelWindowsTest, TheMultipliedButtonPaysAfterAWatchedAdAndIgnoresClicksWhileItIsOnScreen) {
    struct Case {
        AdWatchResult result;
        bool pays;
    };
    // For coins a clicked ad counts like a watched one. The weapon window is stricter and rewards
    // Watched alone.
    for (const Case& ending : {Case{AdWatchResult::Watched, true}, Case{AdWatchResult::Clicked, true},
                               Case{AdWatchResult::Closed, false}, Case{AdWatchResult::NotAvailable, false}}) {
        SCOPED_TRACE(static_cast<int>(ending.result));
        counters.payments.clear();
        journal.clear();
        ads.shown.clear();
        LevelCompletedWindow& window = Open<LevelCompletedWindow>();
        auto& multiply = *window.GetObject().FindChild("Multiply")->GetComponent<MultipliedCoinsButton>();
        multiply.AddMultipliedCoins();
        multiply.AddMultipliedCoins();
        EXPECT_TRUE(multiply.IsAdPending());
        EXPECT_EQ(ads.shown, std::vector<std::string>{"LevelCompletedCoinsMultiplication"}) << "one ad for two clicks";
        EXPECT_TRUE(counters.payments.empty()) << "nothing before the ad has ended";
        ads.End(ending.result);
        EXPECT_FALSE(multiply.IsAdPending());
        if (ending.pays) {
            // A single payment at three times the rate, not a plain payment plus a bonus.
            EXPECT_EQ(counters.payments, std::vector<int>{3});
            EXPECT_EQ(journal, std::vector<std::string>{"LevelCompleted"});
        } else {
            EXPECT_TRUE(counters.payments.empty());
            EXPECT_TRUE(journal.empty());
            // After an ad without a reward the window stays open and the button must be usable, so
            // a second ad is requested.
            multiply.AddMultipliedCoins();
            EXPECT_EQ(ads.shown.size(), 2U) << "the button works again";
            // Ends the retry as well, so no ad is left pending when the next case begins.
            ads.End(AdWatchResult::Closed);
            // Without a payment nothing has closed this window, so it is closed here; in the
            // paying cases the payment does it.
            window.Next();
        }
        Frames(30);
    }
}

// The plain payment goes through while the ad is still running and closes the window. The late
// Watched result must then add neither a 3 to the payments nor a second completion. No frame runs
// in between, so the result arrives at a window that is closing but not yet removed.
TEST_F(LevelWindowsTest, AWatchedMultiplierPaysNothingOnceTheWindowWasLeftWhileTheAdRan) {
    LevelCompletedWindow& window = Open<LevelCompletedWindow>();
    auto& multiply = *window.GetObject().FindChild("Multiply")->GetComponent<MultipliedCoinsButton>();
    multiply.AddMultipliedCoins();
    window.AddLevelCoins();
    ads.End(AdWatchResult::Watched);
    EXPECT_EQ(counters.payments, std::vector<int>{1});
    EXPECT_EQ(journal, std::vector<std::string>{"LevelCompleted"});
}

TEST_F(LevelWindowsTest, TheMultipliedButtonDoesNothingWithoutAnAd) {
    ads.available = false;
    LevelCompletedWindow& window = Open<LevelCompletedWindow>();
    window.GetObject().FindChild("Multiply")->GetComponent<MultipliedCoinsButton>()->AddMultipliedCoins();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_FALSE(window.IsClosing());
}

TEST_F(LevelWindowsTest, TheCountersCountUpOnceFromZeroToTheirSources) {
    // Has to come before Open, since the text is already checked right after opening.
    counters.kills = 0;
    LevelCompletedWindow& window = Open<LevelCompletedWindow>();
    const auto* coins = window.GetObject().FindChild("Coins")->GetComponent<Engine::Text>();
    const auto* kills = window.GetObject().FindChild("Kills")->GetComponent<Engine::Text>();
    EXPECT_EQ(kills->GetText(), "x 0");
    std::vector<int> shown;
    // Seventy frames outlast the one second count, so the last sample shows the resting value.
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        // The text has the form "x 12"; dropping the first two characters leaves the number.
        shown.push_back(std::stoi(coins->GetText().substr(2)));
        EXPECT_EQ(kills->GetText(), "x 0") << "a source of 0 shows 0 throughout";
    }
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    // The sample at index 10 comes about a fifth of the way through a linear second, so roughly 11
    // of 57. Lying strictly between the ends shows that the number climbs and does not jump.
    EXPECT_GT(shown.at(10), 0);
    EXPECT_LT(shown.at(10), 57);
    EXPECT_EQ(shown.back(), 57) << "it lands on the count";
}

TEST_F(LevelWindowsTest, TheConfettiPlaysWhenTheProgressBarHasFilled) {
    LevelCompletedWindow& window = Open<LevelCompletedWindow>();
    // The components come in template order: left, right, idle. Index 2 is therefore the effect
    // that the controller does not list.
    const std::vector<Engine::ParticleSystem*> confetti =
        window.GetObject().FindChild("Confetti")->GetComponents<Engine::ParticleSystem>();
    ASSERT_EQ(confetti.size(), 3U);
    EXPECT_FALSE(confetti[0]->IsPlaying() || confetti[1]->IsPlaying());
    FireSignal<LevelCompletedProgressBarFilled>();
    EXPECT_TRUE(confetti[0]->IsPlaying() && confetti[1]->IsPlaying());
    EXPECT_FALSE(confetti[2]->IsPlaying()) << "only the listed effects play";

    // Nothing of it outlives the window.
    window.Next();
    Frames(30);
    EXPECT_EQ(CountOpen<LevelCompletedWindow>(), 0);
    EXPECT_TRUE(Engine::Particles::GetSystems().empty());
    auto& bus = application->GetContainer().Resolve<Engine::SignalBus>();
    // A subscription left behind would let a later signal reach a controller that no longer
    // exists.
    EXPECT_EQ(bus.CountSubscribers<LevelCompletedProgressBarFilled>(), 0U) << "the confetti has let go of the signal";
}

// Skip and Restart both end the level, so only one may act at a time. A pending ad blocks Restart,
// an unwatched ad gives the choice back, and a Restart that goes through disables Skip for good.
TEST_F(LevelWindowsTest, RestartWaitsWhileTheSkipAdIsOnScreenAndWorksAgainAfterAnUnwatchedOne) {
    LevelFailedWindow& window = Open<LevelFailedWindow>();
    SkipButton& skip = *window.skipButton;
    EXPECT_TRUE(skip.GetObject().IsActiveSelf());
    skip.Skip();
    // The second click is ignored while the first ad is pending, so just one placement is
    // recorded.
    skip.Skip();
    EXPECT_EQ(ads.shown, std::vector<std::string>{"LevelSkip"});
    window.Restart();
    EXPECT_TRUE(journal.empty()) << "the skip owns the level's end while its ad runs";
    ads.End(AdWatchResult::Closed);
    EXPECT_FALSE(skip.IsClosing());
    window.Restart();
    window.Restart();
    EXPECT_EQ(journal, std::vector<std::string>{"LevelFailed"});
    EXPECT_TRUE(skip.IsClosing()) << "restart hides the skip for good";
    // The ad count stays at 1 from the earlier attempt: after the restart, Skip no longer asks for
    // an ad.
    skip.Skip();
    EXPECT_EQ(ads.shown.size(), 1U);
}

// A rewarded skip only announces itself; the window closes on LevelCompleting, which the test
// fires by hand in place of the game. Restart after that must not add LevelFailed, or the level
// would end both skipped and failed.
TEST_F(LevelWindowsTest, AWatchedSkipCompletesTheLevelAndItsCompletingClosesTheWindowWithoutFailing) {
    for (const AdWatchResult watched : {AdWatchResult::Watched, AdWatchResult::Clicked}) {
        journal.clear();
        LevelFailedWindow& window = Open<LevelFailedWindow>();
        window.skipButton->Skip();
        ads.End(watched);
        EXPECT_EQ(journal, std::vector<std::string>{"SkipWatched"});
        EXPECT_TRUE(window.skipButton->IsClosing()) << "for good";
        FireSignal<LevelCompleting>();
        window.Restart();
        EXPECT_EQ(journal, std::vector<std::string>{"SkipWatched"});
        Frames(30);
        EXPECT_EQ(CountOpen<LevelFailedWindow>(), 0);
    }
}

// Availability is cleared before opening, so the button starts hidden. Calling Skip directly still
// shows no ad and does not block Restart.
TEST_F(LevelWindowsTest, TheSkipButtonShowsOnlyWhenARewardedAdIsReadyAndWithoutOneRestartAlone) {
    ads.available = false;
    LevelFailedWindow& window = Open<LevelFailedWindow>();
    EXPECT_FALSE(window.skipButton->GetObject().IsActiveSelf());
    window.skipButton->Skip();
    EXPECT_TRUE(ads.shown.empty());
    window.Restart();
    EXPECT_EQ(journal, std::vector<std::string>{"LevelFailed"});
}

TEST_F(LevelWindowsTest, HomeStartsTheLevelOnceWhenCraftingEndsAndTakesTheSettingsWithItWhenItGoes) {
    CraftingWindow& crafting = Open<CraftingWindow>();
    crafting.OpenSettingsWindow();
    // OpenSettingsWindow only fires the signal, so the test opens the settings window itself.
    Open<SettingsWindow>();
    EXPECT_EQ(CountOpen<CraftingWindow>(), 1) << "the crafting window stays under the settings";
    FireSignal<CraftingEnded>();
    // CraftingEnded has already started the level, so this direct call must not add a second
    // SwitchingToGame.
    crafting.StartGame();
    EXPECT_EQ(journal, (std::vector<std::string>{"SettingsOpening", "SwitchingToGame"}));
    Frames(30);
    EXPECT_EQ(CountOpen<CraftingWindow>(), 0);
    EXPECT_EQ(CountOpen<SettingsWindow>(), 0);
    // SettingsClosing comes last because the settings are closed when the crafting window goes,
    // some frames after the switch to the game.
    EXPECT_EQ(journal, (std::vector<std::string>{"SettingsOpening", "SwitchingToGame", "SettingsClosing"}));
}

// Two Close calls give one SettingsClosing; a second would hand control back twice.
TEST_F(LevelWindowsTest, TheSettingsWindowGivesControlBackOnceHoweverItCloses) {
    SettingsWindow& settings = Open<SettingsWindow>();
    settings.Close();
    settings.Close();
    Frames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"SettingsClosing"});
}

// The first button closes the window, so the StartGame that follows is ignored and SwitchingToGame
// stays out of the journal.
TEST_F(LevelWindowsTest, TheHomeWindowClosesOnEitherButton) {
    HomeWindow& home = Open<HomeWindow>();
    home.OpenSettingsWindow();
    home.StartGame();
    Frames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"SettingsOpening"});
    EXPECT_EQ(CountOpen<HomeWindow>(), 0);
}

// Each window listens for its own signal: LevelEnded closes the game window and leaves the
// progress open, and SwitchingToHome then closes the progress.
TEST_F(LevelWindowsTest, ThePlayWindowsCloseOnTheSignalsThatEndTheirPhase) {
    Open<GameWindow>();
    Open<StagedProgressWindow>();
    FireSignal<LevelEnded>();
    Frames(30);
    EXPECT_EQ(CountOpen<GameWindow>(), 0);
    EXPECT_EQ(CountOpen<StagedProgressWindow>(), 1) << "the progress stays until the player goes home";
    FireSignal<SwitchingToHome>();
    Frames(30);
    EXPECT_EQ(CountOpen<StagedProgressWindow>(), 0);
}

TEST_F(LevelWindowsTest, TheSplashBarStopsAtEachStepForARandomWaitUntilTheLast) {
    SplashWindow& splash = Open<SplashWindow>();
    const SplashProgressBar& bar = *splash.progressBar;
    // Seconds at which the bar first passed each of its first two steps.
    std::vector<double> passed;
    // Seven seconds are enough for both waits, at most 2.1 seconds each by the checks below, and
    // for the bar to fill to the end.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        Frames(1);
        const float steps[] = {0.1F, 0.5F};
        // The size check comes first and keeps the index inside the two steps. The margin of 0.001
        // tells moving past a step from resting on it, so the recorded time includes the wait at
        // that step.
        if (passed.size() < 2 && bar.CurrentProgress() > steps[passed.size()] + 0.001F) {
            passed.push_back(frame / 60.0);
        }
    }
    ASSERT_EQ(passed.size(), 2U);
    EXPECT_GE(passed[0], 0.5);
    EXPECT_LE(passed[0], 2.1);
    // The gap between the two passings covers the move from 0.1 to 0.5 and the wait at 0.5. If
    // both were passed at frames 60 and 150, the times would be 1.0 and 2.5 and the gap 1.5
    // seconds.
    EXPECT_GE(passed[1] - passed[0], 0.5);
    EXPECT_LE(passed[1] - passed[0], 2.1);
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game

namespace Kestrova::Vortane::Game {
namespace {

// The alpha of the tile's image tells how brightly it is lit: 1 is fully lit and 0 is dark.
float Lit(const WeaponRewardWindow& window, const char* tile) {
    return window.GetObject().FindChild(tile)->GetComponent<Engine::Image>()->GetColor().a;
}

bool Pressable(const WeaponRewardWindow& window) {
    return window.GetObject().FindChild("Get")->GetComponent<Engine::Button>()->IsInteractable();
}

// Unlike the coin multiplier, a click on the ad is not enough for a weapon. Both buttons come
// back, and two further seconds of frames add nothing to the journal.
TEST_F(LevelWindowsTest, AnAdThatIsOnlyClickedOrClosedGivesNoWeaponAndTheWindowIdlesAgain) {
    for (const AdWatchResult ending : {AdWatchResult::Clicked, AdWatchResult::Closed}) {
        SCOPED_TRACE(static_cast<int>(ending));
        journal.clear();
        ads.shown.clear();
        WeaponRewardWindow& window = Open<WeaponRewardWindow>();
        window.TryTake();
        ads.End(ending);
        EXPECT_TRUE(Pressable(window));
        EXPECT_TRUE(window.GetObject().FindChild("Skip")->IsActiveSelf());
        Frames(120);
        EXPECT_TRUE(journal.empty());
        // The sum over the four tiles is checked because the test does not rely on which one is
        // lit at this frame.
        float lit = 0.0F;
        for (const char* tile : {"A", "B", "C", "D"}) {
            lit += Lit(window, tile);
        }
        EXPECT_GT(lit, 0.0F) << "the tiles keep lighting";
        window.Close();
        // The second Close adds nothing: the closing signal and the completion each appear once,
        // in that order.
        window.Close();
        EXPECT_EQ(journal, (std::vector<std::string>{"WeaponRewardWindowClosing", "LevelCompleted"}));
        Frames(60);
    }
}

/// Tiles [A, B, C, D] with the offered weapon listed by C and by D: the roulette stops on C, the first of them.
TEST_F(LevelWindowsTest, AWatchedAdRollsToTheOfferedTileGivesItsWeaponAndCompletesTheLevelOnceASecondLater) {
    WeaponRewardWindow& window = Open<WeaponRewardWindow>();
    // Index 2 is tile C. D at index 3 offers the same weapon but comes later.
    EXPECT_EQ(window.GetResult(), 2);
    window.TryTake();
    ads.End(AdWatchResult::Watched);
    // Both buttons are hidden during the roll, so the player can neither ask for another ad nor
    // skip the weapon already earned.
    EXPECT_FALSE(window.GetObject().FindChild("Get")->IsActiveSelf());
    EXPECT_FALSE(window.GetObject().FindChild("Skip")->IsActiveSelf());

    const auto now = [this] { return application->GetScheduler().GetClock().GetRealTime(); };
    const double watched = now();
    std::vector<double> noted;
    float litAtTheGift = 0.0F;
    // Stops once four entries are noted, or after thirty seconds of frames, so a roulette that
    // never settles fails the check below instead of hanging.
    for (int frame = 0; frame < 60 * 30 && noted.size() < 4; ++frame) {
        Frames(1);
        // Gives each new journal entry the time of the frame that added it; entries from the same
        // frame share one time.
        while (noted.size() < journal.size()) {
            noted.push_back(now());
            // The first entry is the stored weapon. The tile's brightness is read in that same
            // frame, before later frames can change it.
            if (noted.size() == 1) {
                litAtTheGift = Lit(window, "C");
            }
        }
    }
    ASSERT_EQ(journal, (std::vector<std::string>{"stored PW_C", "registered PW_C", "WeaponRewardWindowClosing",
                                                 "LevelCompleted"}));
    EXPECT_GE(noted[0] - watched, 5.0) << "the slow-down takes its time";
    EXPECT_FLOAT_EQ(litAtTheGift, 1.0F) << "the roulette stops with the offered tile lit";
    // Measured from the registration of the weapon to LevelCompleted. The tolerance is one and a
    // half frames, 0.025 seconds, because times are only taken once a frame.
    EXPECT_NEAR(noted[3] - noted[1], 1.0, 1.5 / 60.0) << "the level completes a second after the gift";
    // Another second shows that no fifth entry, such as a repeated gift or completion, follows.
    Frames(60);
    EXPECT_EQ(journal.size(), 4U);
    EXPECT_EQ(CountOpen<WeaponRewardWindow>(), 0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(LevelWindowsTest, WithoutAnAdTheGetButtonStaysPressableAndSkipCompletesWithoutAWeapon) {
    ads.available = false;
    WeaponRewardWindow& window = Open<WeaponRewardWindow>();
    EXPECT_FALSE(Pressable(window));
    window.TryTake();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(Pressable(window));
    // Closing without an ad leaves no "stored" or "registered" entry, yet the level still
    // completes.
    window.Close();
    EXPECT_EQ(journal, (std::vector<std::string>{"WeaponRewardWindowClosing", "LevelCompleted"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
