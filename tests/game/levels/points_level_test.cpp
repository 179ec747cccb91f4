/*
 * Runs a small level, written as a JSON scene, through its points, challenges and enemy waits, and
 * checks what happens and in which order. The fixture opens the scene, finds its components by
 * object name and hooks listeners that append short texts to one journal. A fight needs its calls
 * in order: initialise the points so that the imps exist, prepare the fight point, then start it
 * and step frames. Since the listeners share a single list, comparing it also checks the order of
 * events between controllers. Delays are probed by stopping just short of a limit and then just
 * past it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/combinators.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "game/common/camera_target.h"
#include "game/common/damage_handler.h"
#include "game/common/enemies_controller.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/levels/collectable_controller.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// Something to gather that the test gathers by hand, and counts how often it was made available.
class TestChest final : public Engine::Component, public ICollectable, public ICameraTarget {
public:
    // Describes no fields, so the chest item's entry in the scene holds nothing but its type.
    static void Describe(Engine::TypeBuilder<TestChest>& type) { (void)type; }

    bool WasGathered() const override { return gathered; }
    void Enable() override { ++enables; }
    Engine::Object& SceneObject() override { return GetObject(); }
    bool IsActive() const override { return !gathered; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }

    // The flag is set before the event is raised, so a listener that asks WasGathered during the
    // call already gets true. The tests count on this: the collectable controller is complete, and
    // the next challenge may start, before Gather returns.
    void Gather() {
        gathered = true;
        OnGathered.Raise(*this);
    }

    bool gathered = false;
    // Stays at 0 until the chest's challenge starts; a count rather than a flag, so that a second
    // start would show.
    int enables = 0;
};

// A start point with nothing to do, then a point with two imps on the ground, the right one's placeholder twice
// as large, and a chest that opens once they are dead.
constexpr const char* levelScene = R"({"roots": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [40, 1, 40], "centre": [0, -0.5, 0]}]},
  {"name": "Signals", "id": "signals", "components": [{"type": "EnemiesSignalsController"}]},
  {"name": "StartPoint", "id": "start", "position": [0, 0, -6],
   "components": [{"type": "Point", "pointId": 0, "challengesController": "#start"},
                  {"type": "PointChallengesController"}]},
  {"name": "FightPoint", "id": "fight",
   "components": [{"type": "Point", "pointId": 1, "challengesController": "#fight", "portal": "#portal"},
                  {"type": "PointChallengesController", "challenges": ["#imps", "#chest"]}],
   "children": [
     {"name": "Portal", "id": "portal"},
     {"name": "Imps", "id": "imps",
      "components": [{"type": "EnemiesController", "signalsController": "#signals",
                      "enemiesPlaceholders": ["#left", "#right"]}],
      "children": [
        {"name": "Left", "id": "left", "position": [-2, 0.2, 7],
         "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy"}]},
        {"name": "Right", "id": "right", "position": [2, 0.5, 7], "scale": 2,
         "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy", "isStatic": true}]}]},
     {"name": "Chest", "id": "chest", "position": [0, 0, 3],
      "components": [{"type": "CollectableController", "pointCollectableItems": ["#chestItem"]}],
      "children": [{"name": "ChestItem", "id": "chestItem", "components": [{"type": "TestChest"}]}]}]}]})";

/// The game module over the baked content, with the level scene above open and the custom wait set for the
/// imps' kind.
class PointsLevel : public ::testing::Test {
protected:
    // The content must exist before the first fixture is built, because the world member takes
    // *content in its initialiser. The written timings are the limits the tests step around: 1.0 s
    // before start, 0.5 s after end and 1.0 s after the last imp's death.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Scenes/PointsLevel.json", levelScene);
        content->Write("Settings/PointTimingSettingsData.json",
                       R"({"type": "PointTimingSettingsData",
                           "pointTimings": {"delayAfterEnd": 0.5, "delayBeforeStart": 1.0},
                           "customSpecification": "Common", "delayAfterDeath": 1.0})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // Loading finishes over several frames, so frames are stepped until the task has a result. The
    // listeners are hooked here, before a test initialises or starts a point, so the journal
    // misses nothing from the first challenge on.
    PointsLevel() {
        const Engine::SceneLoading loading = world.application->GetSceneLoader().LoadScene("PointsLevel");
        while (!loading.IsDone()) {
            world.Frames();
        }
        scene = loading.GetTask().GetResult();
        world.Frames();
        start = Find<Point>("StartPoint");
        fight = Find<Point>("FightPoint");
        imps = Find<EnemiesController>("Imps");
        chest = Find<CollectableController>("Chest");
        chestItem = Find<TestChest>("ChestItem");
        auto& bus = world.Resolve<Engine::SignalBus>();
        // An imp is a child of its placeholder, so the parent's name, Left or Right, tells apart
        // two enemies of the same type.
        bus.Subscribe<EnemyDied>([this](const EnemyDied& signal) {
            journal.push_back("died " + signal.EnemyCharacterView->GetObject().GetParent()->GetName());
        });
        imps->OnCompleted.Add(static_cast<void*>(nullptr), [this] { journal.emplace_back("imps done"); });
        fight->OnAllChallengesCompleted.Add(static_cast<void*>(nullptr), [this] { journal.emplace_back("moved on"); });
        fight->ChallengesController()->OnChallengeStarted.Add(
            static_cast<void*>(nullptr), [this](ChallengeSpecification specification) {
                // The specification is written as its number: the imps give "started 0", or
                // "started 1" once a test makes them a boss challenge, and the chest gives
                // "started 2".
                journal.push_back("started " + std::to_string(static_cast<int>(specification)));
            });
    }

    template <class T>
    T* Find(const std::string& name) {
        // The first component on an object of that name wins, so a name must be unique among the
        // objects that carry the same component type.
        for (T* found : world.application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return found;
            }
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    /// Builds the level's enemies, as the level's creation does for every point.
    void InitializePoints() {
        ASSERT_TRUE(world.RunUntil(Engine::WhenAll(start->Initialize(), fight->Initialize())));
        ASSERT_EQ(imps->PointEnemies().size(), 2U);
    }
    // The index follows the order of enemiesPlaceholders in the scene: 0 is the left imp, 1 the
    // right, static one. An index past the list throws, as it does once the enemies are gone or
    // were not made.
    EnemyCharacterView& Imp(std::size_t index) { return *imps->PointEnemies().at(index); }
    // The damage is far above an imp's health, so one call kills it and the tests need no weapon
    // or hit.
    void Kill(std::size_t index) { Imp(index).GetDamageHandler()->HandleDamage(100000); }
    // Counts 60 frames to the second and drops any fraction of a frame. For example, 0.45 s is 27
    // frames and a further 0.1 s is 6, so the two together pass the 30 frames of the delay after
    // end.
    void RunSeconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0)); }

    static std::unique_ptr<Testing::ContentCopy> content;
    // The test's own chest type is registered as the world is built, since the scene names
    // "TestChest" and is loaded in the constructor's body.
    Testing::PlayerWorld world{*content, [](Engine::TypeRegistry& types) { types.Add<TestChest>(); }};
    Engine::Scene* scene = nullptr;
    // These pointers do not own what they point to: the components belong to the loaded scene and
    // are gone once it is unloaded.
    Point* start = nullptr;
    Point* fight = nullptr;
    EnemiesController* imps = nullptr;
    CollectableController* chest = nullptr;
    TestChest* chestItem = nullptr;
    std::vector<std::string> journal;
};

std::unique_ptr<Testing::ContentCopy> PointsLevel::content;

TEST_F(PointsLevel, TheEnemiesAreMadeOnTheGroundFromTheirPlaceholdersWithThePlaceholdersScale) {
    InitializePoints();
    EnemyCharacterView& left = Imp(0);
    EnemyCharacterView& right = Imp(1);
    EXPECT_EQ(left.GetObject().GetParent()->GetName(), "Left");
    EXPECT_EQ(right.GetObject().GetParent()->GetName(), "Right");
    // The ground box is 1 high with its centre at -0.5, so its top lies at 0. The left placeholder
    // stands at 0.2 and its imp ends at 0.02, while the right one at 0.5 is too high to be snapped
    // and keeps its height.
    EXPECT_NEAR(left.GetTransform().GetPosition().y, 0.02F, 1e-4F) << "snapped onto the ground";
    EXPECT_NEAR(left.GetTransform().GetPosition().x, -2.0F, 1e-4F);
    EXPECT_NEAR(right.GetTransform().GetPosition().y, 0.5F, 1e-4F) << "the ground lies beyond its reach";
    // The scale moves from the placeholder to the enemy: the parent goes back to 1 and the imp
    // itself becomes twice as large. Had both kept it, the ratio checked next would be 4.
    EXPECT_EQ(right.GetTransform().GetParent()->GetLocalScale(), Vector3(1.0F));
    EXPECT_NEAR(right.GetTransform().GetLossyScale().x, 2.0F * left.GetTransform().GetLossyScale().x, 1e-4F);
    EXPECT_EQ(right.GetMovement()->maxSpeed, 0.0F) << "static";
    EXPECT_GT(left.GetMovement()->maxSpeed, 0.0F);
    EXPECT_FALSE(imps->IsCompleted());
    EXPECT_FALSE(fight->IsEmpty());
}

// Follows one whole fight: wait before start, imps, wait after the last death, chest, wait after
// end. Each wait is checked on both sides of its limit.
TEST_F(PointsLevel, APointRunsItsChallengesByPriorityHoldsThePlayerAndLetsHimGoAfterItsDelay) {
    InitializePoints();
    start->StartPoint();
    world.Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{}) << "only the fight point is followed";

    fight->Prepare();
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsWaiting);
    EXPECT_EQ(Imp(1).Status, EnemyStatus::IsWaiting);
    fight->StartPoint();
    RunSeconds(0.9);
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsWaiting) << "within the delay before start";
    RunSeconds(0.2);
    EXPECT_EQ(journal, std::vector<std::string>{"started 0"}) << "the chest's priority is lower";
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsActive);
    // With no player in reach of the test's setup, the imps are sent towards the controller's own
    // transform, which is what the movement check below relies on.
    EXPECT_EQ(Imp(0).GetTargetViewTransform(), &imps->GetTransform());
    EXPECT_EQ(chestItem->enables, 0);
    EXPECT_EQ(fight->ChallengesController()->ViewTargets.size(), 2U);

    const float before = Imp(0).GetTransform().GetPosition().z;
    RunSeconds(2.0);
    EXPECT_LT(Imp(0).GetTransform().GetPosition().z, before - 0.5F) << "it comes for the point";

    Kill(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"started 0", "died Left"})) << "at its death";
    EXPECT_EQ(fight->ChallengesController()->ViewTargets.size(), 2U) << "only an evaluation updates them";
    Kill(1);
    // The first death was told at once, but the last one of the group opens the custom wait. Until
    // it ends, neither the death signal nor the completion arrives.
    EXPECT_TRUE(world.Resolve<CustomEnemyTiming>().IsInDelay());
    RunSeconds(0.9);
    EXPECT_EQ(journal, (std::vector<std::string>{"started 0", "died Left"})) << "the imps' kind waits a second";
    RunSeconds(0.2);
    EXPECT_FALSE(world.Resolve<CustomEnemyTiming>().IsInDelay());
    // Completion is raised before the held death signal. Its listeners evaluate the point at once,
    // which starts the chest, so "started 2" falls between "imps done" and "died Right".
    EXPECT_EQ(journal, (std::vector<std::string>{"started 0", "died Left", "imps done", "started 2", "died Right"}))
        << "the chest starts within the completion, and the last death is told after it";
    EXPECT_EQ(chestItem->enables, 1);
    ASSERT_EQ(fight->ChallengesController()->ViewTargets.size(), 1U);
    EXPECT_EQ(fight->ChallengesController()->ViewTargets[0].Get(), chestItem);

    // Two seconds is well past the 0.5 s delay after end, so what holds the player here is the
    // unopened chest and not a timer.
    RunSeconds(2.0);
    EXPECT_EQ(journal.back(), "died Right") << "held while the chest is closed";
    chestItem->Gather();
    EXPECT_TRUE(chest->IsCompleted());
    RunSeconds(0.45);
    EXPECT_EQ(journal.back(), "died Right") << "within the delay after end";
    RunSeconds(0.1);
    EXPECT_EQ(journal.back(), "moved on");
    EXPECT_EQ(std::ranges::count(journal, std::string("moved on")), 1);
}

// Covers the two shortcuts in a point's timing: no challenges at all, and a challenge already
// completed when the player arrives.
TEST_F(PointsLevel, AnEmptyPointLetsThePlayerGoTheNextFrameAndAChallengeDoneBeforeArrivalSkipsTheWaitBeforeStart) {
    bool startLeft = false;
    start->OnAllChallengesCompleted.Add(static_cast<void*>(nullptr), [&startLeft] { startLeft = true; });
    start->StartPoint();
    // The completion must not be raised inside StartPoint itself; it comes with the next frame.
    EXPECT_FALSE(startLeft);
    world.Frames(1);
    EXPECT_TRUE(startLeft) << "no delay at a point without challenges";

    InitializePoints();
    fight->Prepare();
    Kill(0);
    Kill(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"died Left"})) << "the second waits for its kind's delay";
    // Passes the 1.0 s death wait. The point has not been started yet, but its challenges are
    // evaluated all the same, so the chest can be gathered before the player comes.
    RunSeconds(1.1);
    chestItem->Gather();
    EXPECT_EQ(journal, (std::vector<std::string>{"died Left", "imps done", "started 2", "died Right"}))
        << "the evaluation at the imps' completion, from afar, started the chest early";
    EXPECT_EQ(chestItem->enables, 1);

    // With the 1.0 s wait before start, the point could not end before 1.5 s. It ends between 0.45
    // s and 0.55 s, which leaves room for the 0.5 s after end alone.
    fight->StartPoint();
    RunSeconds(0.45);
    EXPECT_EQ(journal.back(), "died Right") << "no wait before start, but the wait after end holds";
    RunSeconds(0.1);
    EXPECT_EQ(journal.back(), "moved on");
}

TEST_F(PointsLevel, AnOpenChallengeThatBlocksNothingHoldsLowerOnesBackButNotThePlayer) {
    // Both values are changed before the points initialise, so the chest outranks the imps from
    // the first evaluation on.
    chest->significance = ChallengeSignificance::None;
    chest->priority = ChallengePriority::VeryHigh;
    InitializePoints();
    fight->Prepare();
    fight->StartPoint();
    RunSeconds(1.1);
    EXPECT_EQ(journal, std::vector<std::string>{"started 2"});
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsWaiting) << "the open chest ranks higher";
    // Gathering completes the chest and evaluates the point within the same call, so the imps
    // start without another frame.
    chestItem->Gather();
    EXPECT_EQ(journal, (std::vector<std::string>{"started 2", "started 0"}));
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsActive);
    EXPECT_EQ(fight->ChallengesController()->ViewTargets.size(), 2U);

    Kill(0);
    Kill(1);
    // Counted from the kills, the imps complete at 1.0 s and the point ends at 1.5 s. The checks
    // fall at 1.1 s, when the death is told but the player is still held, and at 1.6 s, when he
    // has moved on.
    RunSeconds(1.1);
    EXPECT_EQ(journal.back(), "died Right");
    EXPECT_TRUE(fight->ChallengesController()->ViewTargets.empty()) << "every started challenge is done";
    RunSeconds(0.5);
    EXPECT_EQ(journal.back(), "moved on");
}

TEST_F(PointsLevel, ABossPointTellsOfItsBossAtEveryStartAndThePlayersDeathLeavesTheEnemiesWithoutTarget) {
    imps->specification = ChallengeSpecification::Boss;
    int bossTimes = 0;
    auto& bus = world.Resolve<Engine::SignalBus>();
    bus.Subscribe<BossTimeStarting>([&bossTimes] { ++bossTimes; });
    InitializePoints();
    fight->Prepare();
    PointChallengesController& controller = *fight->ChallengesController();
    // Evaluates the challenges directly instead of through StartPoint, so the boss challenge
    // starts at once, without the wait before start.
    controller.CheckIfAllChallengesCompleted();
    EXPECT_EQ(bossTimes, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"started 1"});

    bus.Fire(PlayerDied{});
    EXPECT_EQ(Imp(0).GetTargetViewTransform(), nullptr);
    EXPECT_EQ(Imp(0).Status, EnemyStatus::IsActive) << "statuses stay";
    // Puts just one imp back to waiting, so that the second evaluation shows the difference: this
    // imp gets its target again, while the still active one stays without.
    Imp(1).SetWaiting();
    controller.CheckIfAllChallengesCompleted();
    EXPECT_EQ(bossTimes, 2);
    EXPECT_EQ(Imp(0).GetTargetViewTransform(), nullptr) << "only waiting enemies are sent again";
    EXPECT_EQ(Imp(1).GetTargetViewTransform(), &imps->GetTransform());
}

// The placeholders are switched off before the point initialises, because that is when enemies are
// made from them. With no enemies the controller counts as completed, so the first evaluation
// passes over it to the chest.
TEST_F(PointsLevel, EnemiesWhosePlaceholdersAreSwitchedOffAreNotMadeAndTheirChallengeHoldsNothing) {
    Find<EnemyPlaceholder>("Left")->GetObject().SetActive(false);
    Find<EnemyPlaceholder>("Right")->GetObject().SetActive(false);
    ASSERT_TRUE(world.RunUntil(fight->Initialize()));
    EXPECT_TRUE(imps->PointEnemies().empty());
    EXPECT_TRUE(imps->IsCompleted());
    fight->Prepare();
    fight->ChallengesController()->CheckIfAllChallengesCompleted();
    EXPECT_EQ(journal, std::vector<std::string>{"started 2"}) << "the chest is all that is open";
}

TEST_F(PointsLevel, TheCustomWaitEndsEvenWhenTheLevelGoesDuringIt) {
    InitializePoints();
    fight->Prepare();
    fight->StartPoint();
    Kill(0);
    Kill(1);
    auto& timing = world.Resolve<CustomEnemyTiming>();
    EXPECT_TRUE(timing.IsInDelay());
    // Comes while the 1.0 s wait is still running. After this line the fixture's pointers into the
    // scene must not be used; the timing service is resolved from the world and outlives the
    // level.
    world.application->GetSceneLoader().UnloadScene(*scene);
    RunSeconds(1.2);
    EXPECT_FALSE(timing.IsInDelay()) << "the wait is the service's";
    EXPECT_EQ(journal, (std::vector<std::string>{"died Left"})) << "the unloaded point tells nothing more";
}

// Switching off a kind empties its controller's list, and an empty list counts as completed. Once
// both kinds are off, the whole point is therefore complete without a kill or a gathered chest.
TEST_F(PointsLevel, SwitchedOffChallengesHoldNobodyAndAPointWithoutOneOfTheKindFails) {
    InitializePoints();
    PointChallengesController& controller = *fight->ChallengesController();
    controller.DisableAndUpdateChallengeListFor(ChallengeSpecification::Chest);
    EXPECT_FALSE(chestItem->GetObject().IsActiveSelf());
    EXPECT_TRUE(chest->PointCollectableItems().empty());
    EXPECT_TRUE(chest->IsCompleted());
    EXPECT_TRUE(chest->CameraViewTargets().empty());
    controller.DisableAndUpdateChallengeListFor(ChallengeSpecification::Enemies);
    EXPECT_TRUE(imps->PointEnemies().empty());
    EXPECT_TRUE(imps->IsCompleted());
    EXPECT_TRUE(controller.AllCompleted());
    // The fight point has no challenge of this kind, so asking for it throws rather than passing
    // silently.
    EXPECT_THROW(controller.DisableAndUpdateChallengeListFor(ChallengeSpecification::Obstacle), Engine::Error);
}

TEST_F(PointsLevel, TheCurrentPointFollowsThePointChanges) {
    const auto& provider = world.Resolve<ICurrentPointProvider>();
    EXPECT_EQ(provider.CurrentPointId(), 0);
    // The id comes from the point in the signal's first field, here 1 as set in the scene. The
    // signal is enough by itself; the point need not be initialised or started.
    world.Resolve<Engine::SignalBus>().Fire(PointChanged{*fight, {}});
    EXPECT_EQ(provider.CurrentPointId(), 1);
    world.Resolve<Engine::SignalBus>().Fire(PointChanged{{}, {}});
    EXPECT_EQ(provider.CurrentPointId(), 1) << "kept without a point";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
