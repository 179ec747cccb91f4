/*
 * Runs the whole application frame by frame and checks the way from home into a level and back:
 * after completing, failing, skipping or leaving it, and when its area cannot be loaded. Start
 * builds the application and runs it until home is open; PlayLevel goes on into the current level,
 * and the tests then fire the signals that the player and the windows would cause. The signals
 * heard collect in one list, which the tests clear before a phase and compare as an exact
 * sequence. Start has to come first, because the container that the other helpers resolve from
 * belongs to the application it creates.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "engine/core/json.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/flow/game_scene.h"
#include "framework/flow/scenes.h"
#include "framework/flow/splash.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/common/level_state.h"
#include "game/levels/flow/level_parents.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/player_world.h"
#include "game/ui/fader.h"
#include "services/wallet/backpack.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The whole game started as the player's program starts it, on a virtual clock, over the game's content and its
/// shipped areas. What the level signals say is kept, in order, with the frame in which it was said.
class GameFlow : public ::testing::Test {
protected:
    // One copy of the content serves the whole suite; the data folder is a member instead, so that
    // no test sees the progress saved by another.
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    /// Starts the game, with the outside services scripted by `services`, and runs it until the player is at home.
    void Start(std::string_view services = "{}") {
        Engine::ApplicationOptions options = MakeApplicationOptions(
            {.dataFolder = (data / "data").string(), .contentFolder = content->Content().string()},
            Engine::Identity::Player());
        // Waits are measured in frames run, not in real time, so a test can let seconds of the
        // game pass at once.
        options.clock = Engine::ClockKind::Virtual;
        options.window = false;
        options.offscreenGraphics = false;
        options.drawEveryFrame = false;
        options.services = Engine::ParseJson(services, "services");
        application = std::make_unique<Engine::Application>(options);
        InstallModules(*application);
        // Added before the first frame runs, so the load of the Game scene cannot be missed.
        // Listening from this point is early enough to hear GameSceneLoaded, the first name the
        // tests expect.
        application->GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [this](Engine::Scene& scene) {
            if (scene.GetName() == Framework::Scenes::Game) {
                Listen();
            }
        });
        // Gives the start up to 20.0 * 60 = 1200 frames.
        ASSERT_TRUE(RunUntil([this] { return IsHome(); }, 20.0));
    }
    /// Home has opened, the splash has gone and the fader has opened the screen.
    bool IsHome() {
        const Engine::World& world = application->GetWorld();
        // The order of the conditions counts: the fader is resolved last, and only in a frame
        // where the other three hold, so the early frames of the start never ask the container for
        // it.
        return Heard("SwitchingToHome") && world.FindScene("Crafting") != nullptr &&
               world.FindComponent<Framework::SplashView>() == nullptr && !GetFader().IsShowing();
    }

    // A signal left out here never shows in `heard`. LevelRestarting is one: the tests fire it,
    // yet the expected lists hold only what follows from it.
    void Listen() {
        auto& bus = Resolve<Engine::SignalBus>();
        Note<Framework::GameSceneLoaded>(bus, "GameSceneLoaded");
        Note<SwitchingToHome>(bus, "SwitchingToHome");
        Note<SwitchingToGame>(bus, "SwitchingToGame");
        Note<PrepareLevel>(bus, "PrepareLevel");
        Note<LevelReadyToStart>(bus, "LevelReadyToStart");
        Note<LevelStarted>(bus, "LevelStarted");
        Note<GameWindowCreated>(bus, "GameWindowCreated");
        Note<LevelCompleting>(bus, "LevelCompleting");
        Note<LevelFailing>(bus, "LevelFailing");
        Note<LevelEnded>(bus, "LevelEnded");
        Note<LevelCompleted>(bus, "LevelCompleted");
        Note<LevelFailed>(bus, "LevelFailed");
        Note<TrackLevelFailed>(bus, "TrackLevelFailed");
        Note<OnRewardedAdSkipLevelWatched>(bus, "OnRewardedAdSkipLevelWatched");
        // Samples the fader at the moment of the signal. By the time PlayLevel returns the screen
        // is open again, so a later look could not tell whether the area was readied behind it.
        bus.Subscribe<LevelReadyToStart>([this] { coveredWhenReady = GetFader().IsCovered(); });
    }
    template <class T>
    void Note(Engine::SignalBus& bus, std::string name) {
        // The name is captured by value, as the parameter is gone when the signal arrives.
        bus.Subscribe<T>([this, name] { heard.push_back(name); });
    }

    template <class T>
    T& Resolve() {
        return application->GetContainer().Resolve<T>();
    }
    Fader& GetFader() { return Resolve<Fader>(); }
    bool Heard(const std::string& name) const { return std::ranges::find(heard, name) != heard.end(); }
    // Looks before each frame and once more after the last, so a condition that already holds
    // costs no frame. With a condition that is never true it simply lets time pass: 2.0 seconds
    // are 120 frames.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            application->RunFrame();
        }
        return done();
    }
    // The direct effects are there when this returns: several tests compare `heard` right after
    // it, with no frame in between.
    template <class T>
    void Fire() {
        Resolve<Engine::SignalBus>().Fire<T>();
    }
    /// From home into the current level with the weapon just crafted, until its start has been announced and the
    /// screen is open.
    void PlayLevel() {
        // A GameWindowCreated left from an earlier level would otherwise satisfy the wait below
        // too early.
        heard.clear();
        Resolve<ICraftedWeaponsStorage>().AddNewWeapon({"PW_Fire"});
        Fire<SwitchingToGame>();
        // At home the fader is already gone, so its state alone could end the wait before the
        // switch begins; the signal makes the wait reach into the level.
        ASSERT_TRUE(RunUntil([this] { return Heard("GameWindowCreated") && !GetFader().IsShowing(); }));
    }
    // Null at home and after a failed load. The level parent itself has to be registered, since it
    // is dereferenced unchecked.
    PrefabArea* Area() { return Resolve<ILevelParentProvider>().GetLevelParent()->GetArea(); }
    int LevelNumber() { return Resolve<ILevelProvider>().GetCurrentLevelNumber(); }
    LevelState State() { return Resolve<ILevelStateProvider>().GetCurrentState(); }

    static std::unique_ptr<Testing::ContentCopy> content;
    /// Each test starts as a first start does.
    Engine::Testing::TemporaryFolder data;
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Application> application;
    // Filled by the subscribers that Note adds, in the order the signals are fired.
    std::vector<std::string> heard;
    bool coveredWhenReady = false;
};

std::unique_ptr<Testing::ContentCopy> GameFlow::content;

using Names = std::vector<std::string>;

TEST_F(GameFlow, TheGameSceneGoesHomeWithoutWaitingForTheAdsToStart) {
    // The ads are given a delay of 120, while Start waits at most 20.0 seconds for home, so a
    // start that waited for them would fail there.
    Start(R"({"ads": {"initDelay": 120}})");
    EXPECT_EQ(heard, (Names{"GameSceneLoaded", "SwitchingToHome"}));
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_EQ(Area(), nullptr);
}

TEST_F(GameFlow, ALevelIsLoadedBehindTheFaderPlayedToItsEndAndLeftForHomeWithTheNextLevelCurrent) {
    Start();
    PlayLevel();
    EXPECT_EQ(heard,
              (Names{"SwitchingToGame", "PrepareLevel", "LevelReadyToStart", "LevelStarted", "GameWindowCreated"}));
    EXPECT_TRUE(coveredWhenReady) << "the area is readied out of sight";
    ASSERT_NE(Area(), nullptr);
    EXPECT_EQ(Area()->GetAreaId(), "Area_1");
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Area_1");
    EXPECT_EQ(State(), LevelState::Started);

    heard.clear();
    // Only LevelCompleting is fired here; LevelEnded is the game's answer to it, in the same call.
    Fire<LevelCompleting>();
    EXPECT_EQ(heard, (Names{"LevelCompleting", "LevelEnded"}));
    // Takes the result: this is what makes level 2 current and leads home, where LevelCompleting
    // alone left the level in place.
    Fire<LevelCompleted>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(Area(), nullptr);
    EXPECT_EQ(application->GetWorld().FindScene("Area_1"), nullptr);
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Crafting")
        << "home, which opened before the area went, stays the active scene";

    PlayLevel();
    EXPECT_EQ(Area()->GetAreaId(), "Area_2") << "the next level plays the next area";
}

TEST_F(GameFlow, ARewardedSkipOfAFailedLevelBanksItsCrystalAndCompletesIt) {
    Start();
    PlayLevel();
    heard.clear();
    Fire<LevelFailing>();
    EXPECT_EQ(heard, (Names{"LevelFailing", "LevelEnded"}));
    // Lets 120 frames pass, so the reward arrives well after the failure has been dealt with.
    RunUntil([] { return false; }, 2.0);
    Fire<OnRewardedAdSkipLevelWatched>();
    // The list was not cleared, so LevelEnded appears twice: once for the failure and once for the
    // completion that the skip sets off.
    EXPECT_EQ(heard,
              (Names{"LevelFailing", "LevelEnded", "OnRewardedAdSkipLevelWatched", "LevelCompleting", "LevelEnded"}));
    EXPECT_EQ(State(), LevelState::Completing);
    // The crystal lies in the backpack between the skip and LevelCompleted; the end of the test
    // finds the backpack empty again.
    const std::vector<Services::Money> loot = Resolve<Services::IBackpack>().GetContent();
    ASSERT_EQ(loot.size(), 1U);
    EXPECT_EQ(loot[0].GetType().GetName(), "CrystalIce") << "the crystal of level 1";
    EXPECT_EQ(static_cast<double>(loot[0].GetAmount()), 1.0);

    Fire<LevelCompleted>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome"); }));
    EXPECT_EQ(LevelNumber(), 2) << "the skipped level counts as completed";
    EXPECT_TRUE(Resolve<Services::IBackpack>().GetContent().empty()) << "banked";
}

TEST_F(GameFlow, AFailedLevelGoesHomeOnItsRestartAndLeavingALevelNeitherAdvancesNorEndsIt) {
    Start();
    PlayLevel();
    heard.clear();
    Fire<LevelFailing>();
    Fire<LevelFailed>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    EXPECT_EQ(heard, (Names{"LevelFailing", "LevelEnded", "LevelFailed", "TrackLevelFailed", "SwitchingToHome"}));
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_EQ(Area(), nullptr);
    // The cast is unchecked, so it holds only while the container binds the interface to
    // PlayerWeaponsLoader. The reference is used again after the second level, which relies on the
    // same loader serving both.
    auto& weapons = static_cast<PlayerWeaponsLoader&>(Resolve<IPlayerWeaponsLoader>());
    EXPECT_EQ(weapons.CountLoaded(), 0U) << "a failed level gives back its weapons";

    PlayLevel();
    heard.clear();
    // Leaving is neither a completion nor a failure: LevelEnded is fired, but no result signal,
    // and the state stays at Started.
    Fire<LevelRestarting>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    EXPECT_EQ(heard, (Names{"LevelEnded", "SwitchingToHome"}));
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_EQ(State(), LevelState::Started) << "left without a result";
    EXPECT_EQ(Area(), nullptr);
    EXPECT_GT(weapons.CountLoaded(), 0U) << "leaving releases nothing";
}

TEST_F(GameFlow, TheFirstOfFinishingDyingAndLeavingEndsTheAttemptWhoseResultIsTakenOnce) {
    Start();
    PlayLevel();
    heard.clear();
    // All three arrive before another frame runs, so the first one decides. LevelFailing is heard
    // because the test fires it, but it brings no second LevelEnded.
    Fire<LevelCompleting>();
    Fire<LevelFailing>();
    Fire<LevelRestarting>();
    // 180 frames give a delayed switch to home the time to show up in the list.
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(heard, (Names{"LevelCompleting", "LevelEnded", "LevelFailing"}))
        << "a death or a tap on home during the completion ends nothing more";
    EXPECT_FALSE(GetFader().IsShowing());

    // A second press on the result window takes no second result.
    Fire<LevelCompleted>();
    Fire<LevelCompleted>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    EXPECT_EQ(std::ranges::count(heard, "SwitchingToHome"), 1);
    PlayLevel();
    heard.clear();
    // This attempt is on level 2, since the completion above moved on from level 1.
    Fire<LevelRestarting>();
    Fire<LevelRestarting>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    // The player is home by now. The signals are still heard as fired, but no LevelEnded may
    // follow from them.
    Fire<LevelCompleting>();
    Fire<OnRewardedAdSkipLevelWatched>();
    Fire<LevelRestarting>();
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(heard, (Names{"LevelEnded", "SwitchingToHome", "LevelCompleting", "OnRewardedAdSkipLevelWatched"}))
        << "a double tap on home goes home once; at home nothing ends a level, and a left level has no skip";
    // Results fired at home must not count either: the level number stays at 2 instead of moving
    // to 3.
    Fire<LevelCompleted>();
    Fire<LevelFailed>();
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(LevelNumber(), 2) << "level 1 was completed once, and level 2 not at all";
}

TEST_F(GameFlow, AnAreaThatCannotBeLoadedIsLoggedAndThePlayerReturnsHome) {
    // The value is a string that itself holds JSON, hence the escaped quotes. It puts level 1 on
    // an area that cannot be loaded.
    Start(R"({"remoteConfig": {"values": {"level_world_1":
        "[{\"LevelId\": \"Level_1\", \"AreaId\": \"Area_Lost\", \"WorldThemeId\": \"World_1\"}]"}}})");
    heard.clear();
    // Fired directly, because PlayLevel would wait for a GameWindowCreated that does not come
    // here.
    Fire<SwitchingToGame>();
    ASSERT_TRUE(RunUntil([this] { return Heard("SwitchingToHome") && !GetFader().IsShowing(); }));
    // Keeps running after the return, so that a level starting late would still be caught by the
    // list.
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(heard, (Names{"SwitchingToGame", "PrepareLevel", "SwitchingToHome"})) << "the level never starts";
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "The level 1 cannot be played, so the player goes home: The area Area_Lost could not be "
                             "loaded"));
    EXPECT_EQ(Area(), nullptr);
    EXPECT_FALSE(GetFader().IsShowing()) << "home is in sight";
    EXPECT_EQ(LevelNumber(), 1);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
