/*
 * Plays a small level, built from JSON scenes, inside a test world and checks the order of the
 * signals it fires. The fixture binds its own level provider, opens the camera scene and then the
 * area scene, and subscribes to the bus so that the signals it hears become lines in a shared
 * journal. Tests of the walk make the player and the points, start the level, run frames until a
 * point is reached and compare the journal. The chest and meteor tests skip that start and drive a
 * point or a command directly. Content is written once for the suite, while world, views and
 * journal are new for each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/target_group.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "game/common/camera_target.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/levels/area/game_flow_commands.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/area/level_progress.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/levels/cameras/player_target_aimer.h"
#include "game/levels/collectable_controller.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The level being played, without the configuration behind it.
class TestLevels final : public ILevelProvider {
public:
    int GetCurrentLevelNumber() const override { return level.LevelNumber; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    // Only the number changes: the same Level object and config stay in use, so references handed
    // out earlier remain valid.
    void MoveToNext() override { ++level.LevelNumber; }
    void MoveTo(int levelNumber) override { level.LevelNumber = levelNumber; }
    // Gives null for every number, the current one included.
    std::unique_ptr<Level> GetLevelByNumber(int /*levelNumber*/) override { return nullptr; }

    // Declared before the level because members are constructed in this order and the level is
    // built from it. The chest test edits the specifications here later and expects the running
    // level to follow.
    LevelConfig config;
    Level level{1, config};
};

/// A chest's reward that the test never gathers.
class TestChest final : public Engine::Component, public ICollectable, public ICameraTarget {
public:
    // Registers no fields, so a scene names this component by its type alone. The cast only quiets
    // the unused parameter warning.
    static void Describe(Engine::TypeBuilder<TestChest>& type) { (void)type; }

    // Stays false, so a chest controller that reports completion cannot have got there by
    // gathering.
    bool WasGathered() const override { return false; }
    void Enable() override {}
    Engine::Object& SceneObject() override { return GetObject(); }
    bool IsActive() const override { return true; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }
};

/// Gives the main view found in the open scenes.
class TestViews final : public ILevelViewProvider {
public:
    LevelMainView* CurrentLevel() const override { return view; }
    void FindLevelView() override {
        const std::vector<LevelMainView*> found = Engine::World::Current().FindComponents<LevelMainView>(false);
        // The first view found wins, and an empty result resets the pointer to null, which the
        // first test asserts against.
        view = found.empty() ? nullptr : found.front();
    }

    // Holds the result of the last search and is null before the first one. The scene owns the
    // view.
    LevelMainView* view = nullptr;
};

// The cameras live in a scene of their own, opened before any area, as the game scene holds them.
constexpr const char* camerasScene = R"({"roots": [
  {"name": "Cameras", "components": [{"type": "GameCamerasController"}]}]})";

// A start point, a run to an empty point, a point with two standing imps, and the finish a jump further.
constexpr const char* areaScene = R"({"roots": [
  {"name": "Area", "id": "area",
   "components": [{"type": "LevelMainView", "progressController": "#area", "pointsHandler": "#area",
                   "targetGroup": "#targets", "playerAimer": "#area"},
                  {"type": "PointsHandler", "progressPoints": ["#start", "#run", "#fight", "#finish"],
                   "startPoint": "#start", "completionPoint": "#finish"},
                  {"type": "LevelProgressController", "pointsHandler": "#area"},
                  {"type": "PassedPointsProgressController", "pointsHandler": "#area"},
                  {"type": "PlayerTargetAimer"}],
   "children": [
     {"name": "Targets", "id": "targets", "components": [{"type": "TargetGroup"}]},
     {"name": "Ground", "components": [{"type": "BoxCollider", "size": [40, 1, 60], "centre": [0, -0.5, 0]}]},
     {"name": "Signals", "id": "signals", "components": [{"type": "EnemiesSignalsController"}]},
     {"name": "Start", "id": "start", "position": [0, 0, -6],
      "components": [{"type": "Point", "pointId": 0, "challengesController": "#start", "targetMovementType": "None"},
                     {"type": "PointChallengesController"}, {"type": "LevelStartPoint", "point": "#start"}]},
     {"name": "Run", "id": "run", "position": [0, 0, -3],
      "components": [{"type": "Point", "pointId": 1, "challengesController": "#run", "targetMovementType": "Running",
                      "portal": "#portal"},
                     {"type": "PointChallengesController"}],
      "children": [{"name": "Portal", "id": "portal"}]},
     {"name": "Fight", "id": "fight",
      "components": [{"type": "Point", "pointId": 2, "challengesController": "#fight", "targetMovementType": "Running"},
                     {"type": "PointChallengesController", "challenges": ["#imps"]}],
      "children": [
        {"name": "Imps", "id": "imps",
         "components": [{"type": "EnemiesController", "signalsController": "#signals",
                         "enemiesPlaceholders": ["#left", "#right"]}],
         "children": [
           {"name": "Left", "id": "left", "position": [-1.5, 0.2, 5],
            "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy", "isStatic": true}]},
           {"name": "Right", "id": "right", "position": [1.5, 0.2, 7],
            "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy", "isStatic": true}]}]}]},
     {"name": "Finish", "id": "finish", "position": [0, 0, 3],
      "components": [{"type": "Point", "pointId": 3, "challengesController": "#finish"},
                     {"type": "PointChallengesController"}, {"type": "LevelCompletingPoint", "finish": "#finish"}]},
     {"name": "Treasure", "id": "treasure", "position": [10, 0, 0],
      "components": [{"type": "Point", "challengesController": "#treasure"},
                     {"type": "PointChallengesController", "challenges": ["#guards", "#chest"]},
                     {"type": "RewardInitializer", "point": "#treasure", "enemiesController": "#guards",
                      "collectableController": "#chest"},
                     {"type": "RewardPoint", "rewardInitializer": "#treasure", "radius": 1.5}],
      "children": [
        {"name": "Guards", "id": "guards",
         "components": [{"type": "EnemiesController", "signalsController": "#signals",
                         "enemiesPlaceholders": ["#near", "#far"]}],
         "children": [
           {"name": "Near", "id": "near", "position": [1.5, 0.1, 3],
            "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy", "isStatic": true,
                            "applySnapping": false}]},
           {"name": "Far", "id": "far", "position": [-3, 0.1, 3],
            "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy", "isStatic": true}]}]},
        {"name": "Chest", "id": "chest", "components": [{"type": "CollectableController"}],
         "children": [{"name": "ChestItem", "position": [0, 0.1, 3], "components": [{"type": "TestChest"}]}]}]}]}]})";

/// The game module over the baked content with the area above open, driven by the game flow's commands.
class LevelArea : public ::testing::Test {
protected:
    // Runs once before the first test. The copy has to exist before any fixture is built, because
    // the world member is constructed from it.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Scenes/AreaCameras.json", camerasScene);
        content->Write("Scenes/AreaLevel.json", areaScene);
        // Short delays keep the waits small: at 60 frames a second, 0.2 s is 12 frames, so a test
        // that runs 0.3 s after an arrival is past the delay before the start.
        content->Write("Settings/PointTimingSettingsData.json",
                       R"({"type": "PointTimingSettingsData",
                           "pointTimings": {"delayAfterEnd": 0.2, "delayBeforeStart": 0.2},
                           "customSpecification": "Boss", "delayAfterDeath": 1.0})");
        // The meteor is the fire weapon under another id.
        std::string meteor = Engine::ReadFile(content->Content() / "Weapons/PW_Fire.json");
        // The search resumes at the place just replaced. It still ends, because the new id does
        // not contain the old one, so each pass finds a later match or none. The 7 in the
        // replacement is the length of the old id.
        for (std::size_t at = meteor.find("PW_Fire"); at != std::string::npos; at = meteor.find("PW_Fire", at)) {
            meteor.replace(at, 7, "PW_Meteor");
        }
        content->Write("Weapons/PW_Meteor.json", meteor);
    }
    // Each test's world is already destroyed at this point, so nothing still uses the copy.
    static void TearDownTestSuite() { content.reset(); }

    LevelArea() {
        // What the shared world logs as it starts belongs to its own services, not to the level.
        world.log.Clear();
        Engine::Container& container = world.application->GetContainer();
        // The container receives the provider itself and not a reference to it, so a test that
        // wants to change the config must resolve the interface and cast it back.
        container.Bind<ILevelProvider>().FromInstance(std::make_unique<TestLevels>());
        auto& bus = world.Resolve<Engine::SignalBus>();
        bus.DeclareSignal<LevelStarted>();
        bus.DeclareSignal<LevelCompleting>();
        bus.DeclareSignal<LevelFailing>();
        bus.DeclareSignal<LevelRestarting>();
        Open("AreaCameras");
        Open("AreaLevel");
        // Has to follow the opening of the area, since the search sees only scenes that are
        // already open. The pointer is then copied for the tests.
        views.FindLevelView();
        view = views.view;
        // Subscribed after both scenes are open, so the journal starts with what the commands
        // cause and not with anything fired during loading. Next may be null, as for the last
        // points, and is then written as "none".
        bus.Subscribe<PointChanged>([this](const PointChanged& signal) {
            journal.push_back("to " + signal.Current->GetObject().GetName() + " next " +
                              (signal.Next ? signal.Next->GetObject().GetName() : std::string("none")));
        });
        bus.Subscribe<LevelProgressChanged>([this](const LevelProgressChanged& signal) {
            // The area has four points, so progress is written in quarters: 0.5 becomes "progress
            // 2/4" and 1.25 becomes "progress 5/4". The cast drops any fraction instead of
            // rounding, but quarters are exact in a float.
            journal.push_back("progress " + std::to_string(static_cast<int>(signal.currentProgress * 4.0F)) + "/4");
        });
        bus.Subscribe<PlayerSpawned>([this] { journal.emplace_back("spawned"); });
        bus.Subscribe<PlayerDied>([this] { journal.emplace_back("died"); });
        bus.Subscribe<LevelFailing>([this] { journal.emplace_back("failing"); });
        bus.Subscribe<LevelCompleting>([this] { journal.emplace_back("completing"); });
        world.Resolve<ICraftedWeaponsStorage>().AddNewWeapon({"PW_Fire"});
    }

    // Runs after the test body, so an error logged at any time since the constructor cleared the
    // log fails the test, even when its own checks passed. Only texts naming the weapon bar are
    // let through.
    ~LevelArea() override {
        // The game module's weapon bar hears the level's end too, and this world binds no configuration for it.
        for (const std::string& error : world.log.GetTexts(Engine::Log::Level::Error)) {
            EXPECT_NE(error.find("WeaponProgressBar"), std::string::npos) << error;
        }
    }

    void Open(const std::string& name) {
        // Additive loading keeps the scenes already open, so the cameras survive the opening of
        // the area.
        const Engine::SceneLoading loading = world.application->GetSceneLoader().LoadScene(name, {.additive = true});
        // Loading is spread over frames, so the world has to keep running until it is done. One
        // more frame follows before the caller looks at the scene.
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames();
    }
    template <class TCommand>
    bool Run() {
        // The command is made by hand and not by the container, so its view provider has to be set
        // here. It is a local that outlives its task, because RunUntil returns before it goes out
        // of scope.
        TCommand command;
        command.LevelViewProvider.Set(&views);
        return world.RunUntil(command.Execute());
    }
    /// The commands of the level's making and start, in the chains' order.
    void MakeAndStart() {
        // Each command has to complete before the next begins. A failed assertion leaves only this
        // helper, so the later commands are skipped while the calling test goes on.
        ASSERT_TRUE(Run<CreatePlayerCommand>());
        ASSERT_TRUE(Run<InitializePointsCommand>());
        ASSERT_TRUE(Run<StartLevelCommand>());
    }
    template <class T>
    T& Find(const std::string& name) {
        // The flag includes inactive objects, which the tests need to look up the hidden portal
        // and the chest item after it is switched off. The first object with both the type and the
        // name wins.
        for (T* found : world.application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return *found;
            }
        }
        // Throwing lets the method return a reference, so a misspelt name ends the test instead of
        // giving a null to check.
        throw std::runtime_error("no " + name);
    }
    EnemiesController& Imps() { return Find<EnemiesController>("Imps"); }
    void KillImps() {
        // Does nothing while the list is empty, so it has an effect only after the points have
        // been initialized.
        for (const Engine::Ref<EnemyCharacterView>& imp : Imps().PointEnemies()) {
            imp->GetDamageHandler()->HandleDamage(100000);
        }
    }
    // Valid only once the view was found and the player was created, since neither pointer is
    // checked.
    PlayerCharacterView& Player() { return *view->GetPlayer(); }
    // A frame counts as a sixtieth of a second and a part of a frame is dropped: 0.3 s runs 18
    // frames.
    void RunSeconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0)); }
    /// Runs until the player stands at the point, for at most ten seconds.
    bool ReachPoint(const std::string& name) {
        const Engine::Vector3 at = Find<Point>(name).GetTransform().GetPosition();
        for (int frame = 0; frame < 600; ++frame) {
            // Both conditions are needed: the point can be current while the player is still on
            // the way, and closeness alone does not show that the controller agrees.
            if (glm::distance(Player().GetTransform().GetPosition(), at) < 0.01F &&
                view->GetProgressController().GetCurrentPoint() == &Find<Point>(name)) {
                // Gives what follows an arrival time to happen: the first test expects
                // "completing" as soon as this returns for the finish.
                world.Frames(2);
                return true;
            }
            world.Frames();
        }
        return false;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // The test chest is registered while the world is being built, because the area scene names it
    // by type and is loaded later in the constructor.
    Testing::PlayerWorld world{*content, [](Engine::TypeRegistry& types) { types.Add<TestChest>(); }};
    TestViews views;
    LevelMainView* view = nullptr;
    // One line for each signal heard, in firing order. Tests clear it to judge only what comes
    // afterwards.
    std::vector<std::string> journal;
};

std::unique_ptr<Testing::ContentCopy> LevelArea::content;

TEST_F(LevelArea, ThePlayerCrossesThePointsToTheFinishWhichCompletesTheLevelOnce) {
    ASSERT_NE(view, nullptr);
    MakeAndStart();
    EXPECT_EQ(Player().GetObject().GetParent(), &view->GetObject()) << "the player lives under the area";
    EXPECT_EQ(Imps().PointEnemies().size(), 2U) << "made before the start";
    auto& cameras = world.Resolve<GameCamerasController>();
    // Neither scene lists a camera for the controller, so the single one has to have joined with
    // the player.
    ASSERT_EQ(cameras.GetCameras().size(), 1U) << "the head camera";
    EXPECT_EQ(cameras.GetCameras()[0]->GetCameraType(), CameraType::Game);
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned", "progress 2/4", "to Start next Fight"}))
        << "the first move is to the start point itself, and Next is two points ahead";

    ASSERT_TRUE(ReachPoint("Fight"));
    // The progress expected is (index + 2) / 4: Start at index 0 gives 2/4, Run 3/4 and Fight 4/4.
    // Next is index + 2, so Run names Finish, and Fight, whose next would be index 4, names none.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned", "progress 2/4", "to Start next Fight", "progress 3/4",
                                                 "to Run next Finish", "progress 4/4", "to Fight next none"}));
    // The scene leaves the portal active, so finding it inactive shows that the level switched it
    // off.
    EXPECT_FALSE(Find<Engine::Transform>("Portal").GetObject().IsActiveSelf())
        << "the run's portal shows only on the way there";
    RunSeconds(0.3);
    EXPECT_EQ(Imps().PointEnemies()[0]->Status, EnemyStatus::IsActive) << "after the delay before start";
    const auto& members = view->targetGroup->members;
    ASSERT_EQ(members.size(), 2U) << "both imps are framed";
    EXPECT_EQ(members[0].weight, 8.0F) << "the first of the list";

    // Ends the challenge at Fight, after which the player is expected to run on without another
    // command.
    KillImps();
    ASSERT_TRUE(ReachPoint("Finish"));
    EXPECT_EQ(journal.back(), "completing");
    // The last three lines are the progress, the move to the finish and the completion, so the
    // third from the end is the progress. It follows the same rule: index 3 gives 5/4.
    EXPECT_EQ(journal[journal.size() - 3], "progress 5/4") << "heading for the last point counts N + 1";
    // Runs 120 more frames so that a repeated completion would have time to show up in the count.
    RunSeconds(2.0);
    EXPECT_EQ(std::ranges::count(journal, std::string("completing")), 1);
    Player().GetDamageHandler().HandleDamage(100000);
    EXPECT_EQ(std::ranges::count(journal, std::string("failing")), 0) << "a death after the finish fails nothing";
}

TEST_F(LevelArea, TheFirstOfDyingAndLeavingEndsTheAttemptSoNoSecondResultFollows) {
    MakeAndStart();
    ASSERT_TRUE(ReachPoint("Fight"));
    // Drops the lines of the walk, so the comparisons below hold exactly what the death causes.
    journal.clear();
    Player().GetDamageHandler().HandleDamage(100000);
    // No frame runs between the blow and this check, so both signals have to be fired within the
    // damage call, the death first.
    EXPECT_EQ(journal, (std::vector<std::string>{"died", "failing"}));
    KillImps();
    // Far longer than the two delays of 0.2 s, so a move on to the finish would have been
    // journaled by now.
    RunSeconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"died", "failing"}))
        << "the point lets nobody go and the finish completes nothing";

    // The rewarded skip still completes the failed level: it fires the completion itself.
    world.Resolve<Engine::SignalBus>().Fire<LevelCompleting>();
    EXPECT_EQ(journal.back(), "completing");
}

TEST_F(LevelArea, LeavingOnTheWayStartsNoFurtherPointAndCompletesNothing) {
    MakeAndStart();
    // Six frames only, so that leaving comes while the first move is still under way.
    RunSeconds(0.1);
    world.Resolve<Engine::SignalBus>().Fire<LevelRestarting>();
    // Cleared after the signal is fired, so only what happens once the level has been left is
    // judged.
    journal.clear();
    RunSeconds(4.0);
    EXPECT_EQ(journal, std::vector<std::string>{}) << "no move after the one under way";
    // The enemies' status is not journaled, so it is checked by itself: the fight must not have
    // begun.
    EXPECT_EQ(Imps().PointEnemies()[0]->Status, EnemyStatus::IsWaiting);
    Player().GetDamageHandler().HandleDamage(100000);
    // Stricter than a search for "failing": a death after leaving must not journal "died" either,
    // unlike the death in the test above.
    EXPECT_EQ(journal, std::vector<std::string>{}) << "nor a fail once left";
}

TEST_F(LevelArea, OnAChestLevelTheEnemiesWithinTheRadiusOfTheChestGiveWayAndElsewhereTheChestGoes) {
    // The cast is valid because the fixture bound this very type, and it is needed to reach the
    // config.
    auto& levels = static_cast<TestLevels&>(world.Resolve<ILevelProvider>());
    Point& treasure = Find<Point>("Treasure");
    auto& guards = Find<EnemiesController>("Guards");
    auto& chest = Find<CollectableController>("Chest");
    // The treasure is not among the progress points and this test does not start the level, so its
    // guards are made by hand.
    ASSERT_TRUE(world.RunUntil(treasure.Initialize()));
    ASSERT_EQ(guards.PointEnemies().size(), 2U);

    // Set before the signal, because the choice between chest and enemies is expected when the
    // start is heard.
    levels.config.Specifications = {LevelSpecifications::Chest};
    world.Resolve<Engine::SignalBus>().Fire<LevelStarted>();
    // The chest item is at (0, 0.1, 3) under the point. Near is at (1.5, 0.1, 3), exactly 1.5
    // away, and has snapping off so that its height stays equal. Far is 3 away, beyond the radius
    // of 1.5.
    ASSERT_EQ(guards.PointEnemies().size(), 1U) << "the one exactly on the radius gave way";
    // An enemy's parent is its placeholder, so the parent's name tells which of the two is left.
    EXPECT_EQ(guards.PointEnemies()[0]->GetObject().GetParent()->GetName(), "Far");
    EXPECT_FALSE(chest.IsCompleted()) << "the chest waits";

    // The same scene hears a second start, now without the chest specification, and has to take
    // the other branch.
    levels.config.Specifications.clear();
    world.Resolve<Engine::SignalBus>().Fire<LevelStarted>();
    EXPECT_TRUE(chest.IsCompleted()) << "a plain level has no chest to open";
    EXPECT_FALSE(Find<TestChest>("ChestItem").GetObject().IsActiveSelf());
}

TEST_F(LevelArea, TheMeteorIsLoadedAheadWithoutHoldingTheChainAndEverythingLoadedGoesAfterTheLevel) {
    auto& weapons = static_cast<PlayerWeaponsLoader&>(world.Resolve<IPlayerWeaponsLoader>());
    PreloadMeteorCommand preload;
    preload.PlayerWeaponsLoader.Set(&weapons);
    // Checked before any frame runs, so the task has to be complete on return while the load goes
    // on behind it.
    EXPECT_TRUE(preload.Execute().IsCompleted()) << "it does not wait for the load";
    // Half a second for the load that was left running.
    world.Frames(30);
    EXPECT_EQ(weapons.CountLoaded(), 1U);

    ReleaseWeaponAndStatesCommand release;
    // These commands are also made by hand, so every loader the release uses has to be set before
    // it is executed.
    release.PlayerWeaponsLoader.Set(&weapons);
    release.EffectStateLoader.Set(&world.Resolve<IEffectStateLoader>());
    release.EnemyLoader.Set(&world.Resolve<IEnemyLoader>());
    EXPECT_TRUE(release.Execute().IsCompleted());
    // No frame runs after the release, so the weapon has to be dropped within the call.
    EXPECT_EQ(weapons.CountLoaded(), 0U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
