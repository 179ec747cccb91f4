/*
 * Checks how the aimer weighs and frames targets, how the camera controller switches and shakes
 * cameras, how objects turn with a camera and when speed lines show. The fixture loads one scene
 * laid out around a player at the origin and hands the player and the target group to the aimer.
 * Framing tests fill a point's target list, call the aimer and read the group back as names with
 * weights. The other tests drive a component found by name, running frames where its result takes
 * time. An error logged during a test fails it as the fixture is destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/errors.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/common/camera_target.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"
#include "game/levels/area/level_progress.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/levels/cameras/player_target_aimer.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// Something to frame, switched on and off by the test.
class TestTarget final : public Engine::Component, public ICameraTarget {
public:
    static void Describe(Engine::TypeBuilder<TestTarget>& type) { type.Field("active", &TestTarget::active); }

    bool IsActive() const override { return active; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }

    // The scene sets no value, so targets start active. Tests flip it while the world runs.
    bool active = true;
};

/// A challenge that never ends, so that its point is never empty.
class OpenChallenge final : public PointChallenge {
public:
    static void Describe(Engine::TypeBuilder<OpenChallenge>& type) { (void)type; }

    bool IsCompleted() const override { return false; }
    // Offers no targets of its own, so the point's list holds just what a test puts there.
    std::vector<Engine::Ref<ICameraTarget>> CameraViewTargets() const override { return {}; }
    void UpdateChallengeTargetList() override {}
    void StartChallenge() override {}
    void DisableAllChallengeObjects() override {}
    void Subscribe() override {}
    void Unsubscribe() override {}
};

// Around a player at the origin: the first listed target far ahead, the nearest one, one two metres from both, and
// one ten metres from both. Two level cameras with their rig cameras, and the speed lines of a tracker.
constexpr const char* camerasScene = R"({"roots": [
  {"name": "Aimer", "components": [{"type": "PlayerTargetAimer"}]},
  {"name": "Group", "components": [{"type": "TargetGroup"}]},
  {"name": "Here", "id": "here", "position": [0, 0, 1],
   "components": [{"type": "Point", "challengesController": "#here", "viewTarget": "#look"},
                  {"type": "PointChallengesController", "challenges": ["#here"]}, {"type": "OpenChallenge"}],
   "children": [{"name": "Look", "id": "look", "position": [0, 1, 0]}]},
  {"name": "There", "position": [0, 0, 20], "components": [{"type": "Point"}]},
  {"name": "First", "position": [0, 0, 10], "components": [{"type": "TestTarget"}]},
  {"name": "Nearest", "position": [0, 0, 2], "components": [{"type": "TestTarget"}]},
  {"name": "Between", "position": [1.7320508, 0, 1], "components": [{"type": "TestTarget"}]},
  {"name": "Far", "position": [0, 0, -10], "components": [{"type": "TestTarget"}]},
  {"name": "Cameras", "components": [
     {"type": "GameCamerasController", "cameras": ["#entry", "#game"],
      "shakes": [{"type": "CameraShake", "shakeType": "Light", "transitionTime": 0.2, "duration": 0.5,
                  "noise": {"type": "CameraNoise", "amplitudeGain": 0.5, "frequencyGain": 1,
                            "shakeNoise": {"amplitude": 0.2, "angle": 2, "frequency": 4}}},
                 {"type": "CameraShake", "shakeType": "Heavy", "transitionTime": 0.4, "duration": 1,
                  "noise": {"type": "CameraNoise", "amplitudeGain": 2, "frequencyGain": 3,
                            "shakeNoise": {"amplitude": 0.2, "angle": 2, "frequency": 4}}}]}]},
  {"name": "Entry", "id": "entry",
   "components": [{"type": "VirtualCamera"}, {"type": "GameCamera", "cameraType": "Entry", "cm": "#entry"}]},
  {"name": "Game", "id": "game",
   "components": [{"type": "VirtualCamera"}, {"type": "GameCamera", "cameraType": "Game", "cm": "#game"}]},
  {"name": "Eye", "id": "eye", "position": [0, 6, -8], "components": [{"type": "Camera"}]},
  {"name": "Upright", "position": [4, 0, 0],
   "components": [{"type": "CameraFacingObject", "facingCamera": "#eye", "ignoreYOffset": true}]},
  {"name": "Free", "position": [4, 0, 0], "components": [{"type": "CameraFacingObject", "facingCamera": "#eye"}]},
  {"name": "Tracker", "id": "tracker", "components": [{"type": "PlayerMoveTracker"},
     {"type": "SpeedParticlesView", "tracker": "#tracker", "targetParticles": "#lines", "minRequiredSpeedToShow": 600}],
   "children": [{"name": "Lines", "id": "lines", "active": false}]}]})";

class LevelCameras : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Scenes/LevelCameras.json", camerasScene);
    }
    static void TearDownTestSuite() { content.reset(); }

    LevelCameras() {
        // What the shared world logs as it starts belongs to its own services, not to the level.
        world.log.Clear();
        const Engine::SceneLoading loading =
            world.application->GetSceneLoader().LoadScene("LevelCameras", {.additive = true});
        // Loading needs running frames to finish, and the lookups further down throw if the scene
        // is not there yet.
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames();
        player = &world.BuildLevelPlayer("PW_Fire");
        world.Frames();
        // The distances in the scene are measured from the origin, so the player is moved there
        // after it is built and before the aimer receives it.
        player->GetTransform().SetPosition(Vector3(0.0F));
        aimer = &Find<PlayerTargetAimer>("Aimer");
        group = &Find<Engine::TargetGroup>("Group");
        here = &Find<Point>("Here");
        // Comes last because it needs the player and the group, and before any test asks the aimer
        // to frame something.
        aimer->InitWith(*player, *group);
    }

    ~LevelCameras() override {
        EXPECT_EQ(world.log.GetTexts(Engine::Log::Level::Error), std::vector<std::string>{}) << "nothing goes wrong";
    }

    template <class T>
    T& Find(const std::string& name) {
        // The flag includes inactive objects: the speed lines start inactive and still have to be
        // found.
        for (T* found : world.application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return *found;
            }
        }
        throw std::runtime_error("no " + name);
    }
    void Frame(std::vector<std::string> names) {
        // Replaces the point's own list directly and keeps the order of the names, which matters
        // because the first listed gets the highest weight. The group does not change until the
        // aimer next runs.
        std::vector<Engine::Ref<ICameraTarget>>& targets = here->ChallengesController()->ViewTargets;
        targets.clear();
        for (const std::string& name : names) {
            targets.emplace_back(&Find<TestTarget>(name));
        }
    }
    /// The group's members as "name weight".
    std::vector<std::string> Members() const {
        std::vector<std::string> members;
        for (const Engine::TargetGroup::Member& member : group->members) {
            members.push_back(member.target->GetObject().GetName() + " " + Engine::ToText(member.weight));
        }
        return members;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Both test components are registered while the world is built, since the scene loaded in the
    // constructor names them by type.
    Testing::PlayerWorld world{*content, [](Engine::TypeRegistry& types) {
                                   types.Add<TestTarget>();
                                   types.Add<OpenChallenge>();
                               }};
    // The pointers below are set in the constructor and own nothing: the objects belong to the
    // world.
    PlayerCharacterView* player = nullptr;
    PlayerTargetAimer* aimer = nullptr;
    Engine::TargetGroup* group = nullptr;
    Point* here = nullptr;
};

std::unique_ptr<Testing::ContentCopy> LevelCameras::content;

TEST_F(LevelCameras, TargetsWeighByNearnessToThePlayerAndToTheNearestAndTheFirstListedWeighsMost) {
    Frame({"First", "Nearest", "Between", "Far"});
    // The next point is passed along but must not appear in the group, because points are framed
    // only while no target is active.
    aimer->AddFirstTarget(*here, &Find<Point>("There"));
    // First is 10 away and still gets 8.0 for its place in the list. Between is 2 from the player
    // and 2 from Nearest, since 1.732 squared plus 1 is 4, and comes below Nearest. Far, 10 from
    // the player, falls to 1.0.
    EXPECT_EQ(Members(), (std::vector<std::string>{"First 8.0", "Nearest 6.25", "Between 4.5", "Far 1.0"}));
    // Nearest and Between are both about 2 from the player, and the one listed earlier is
    // expected. First leads the weights but is not the nearest.
    EXPECT_EQ(aimer->GetNearestEnemy(), &Find<TestTarget>("Nearest"));
    EXPECT_FALSE(aimer->UpdatesEachFrame());
    EXPECT_EQ(group->members[0].radius, 1.0F);
}

TEST_F(LevelCameras, WithNoTargetActiveThePointsAreFramedAndTheFramingFollowsEveryFrameUntilOneWakes) {
    Frame({"First", "Nearest"});
    // The targets stay in the list and are only inactive, so this is not the same case as an empty
    // point.
    Find<TestTarget>("First").active = false;
    Find<TestTarget>("Nearest").active = false;
    aimer->AddFirstTarget(*here, &Find<Point>("There"));
    EXPECT_EQ(Members(), (std::vector<std::string>{"Look 8.0", "There 8.0"})) << "the view target stands for its point";
    EXPECT_TRUE(aimer->UpdatesEachFrame());

    Find<TestTarget>("Nearest").active = true;
    // The aimer is not called again: one frame has to be enough, because it is following by
    // itself.
    world.Frames();
    // The 8.0 belongs to the first entry and is not passed on: Nearest keeps 6.25 even when it is
    // alone.
    EXPECT_EQ(Members(), (std::vector<std::string>{"Nearest 6.25"})) << "the inactive first entry is left out";
    EXPECT_TRUE(aimer->UpdatesEachFrame()) << "it keeps following";

    // While the extra wait after the configured kind's death runs, a point change keeps the framing.
    const Engine::Task<> wait = world.Resolve<CustomEnemyTiming>().WaitFor(1.0);
    // With its only target inactive and another point current, the framing would change on the
    // next update, so an unchanged group shows that the wait holds it.
    Find<TestTarget>("Nearest").active = false;
    world.Resolve<Engine::SignalBus>().Fire(PointChanged{.Current = &Find<Point>("There"), .Next = nullptr});
    // Ten frames are a sixth of a second, well within the wait of one second.
    world.Frames(10);
    EXPECT_EQ(Members(), (std::vector<std::string>{"Nearest 6.25"}));
    ASSERT_TRUE(world.RunUntil(wait));
    world.Frames();
    // There has no challenges and Next is null, so the point is framed alone, by its own object as
    // it names no view target.
    EXPECT_EQ(Members(), (std::vector<std::string>{"There 8.0"})) << "an empty point ends the following";
    EXPECT_FALSE(aimer->UpdatesEachFrame());
}

TEST_F(LevelCameras, TheControllerShowsOneTypeAndShakesEachLiveCameraOnceWithinItsDuration) {
    auto& cameras = Find<GameCamerasController>("Cameras");
    auto& entry = Find<GameCamera>("Entry");
    auto& game = Find<GameCamera>("Game");
    cameras.SwitchCameraTo(CameraType::Entry);
    EXPECT_TRUE(entry.IsActive());
    EXPECT_FALSE(game.IsActive());
    EXPECT_EQ(cameras.GetCurrentCamera(), &entry);
    // No listed camera has this type, and the lookup throws instead of returning null.
    EXPECT_THROW(cameras.GetCamera(CameraType::End), Engine::Error);

    // The player's head camera of the shown type comes in shown.
    GameCamera& head = *player->GetHeadCamera()->GetObject().GetComponent<GameCamera>();
    cameras.SwitchCameraTo(CameraType::Game);
    EXPECT_FALSE(entry.IsActive());
    cameras.UpdateCamera(head);
    EXPECT_EQ(cameras.GetCurrentCamera(), &head);
    // Two cameras of one type can be known at once: the lookup by type gives the listed one, while
    // the current one is the head camera just added.
    EXPECT_EQ(&cameras.GetCamera(CameraType::Game), &game) << "the first listed";

    cameras.ShakeCamera(CameraShakeType::Heavy);
    // The listed camera shakes although the head camera is the current one, so the shake is not
    // limited to the current camera.
    EXPECT_TRUE(game.IsShaking());
    float highest = 0.0F;
    float fastest = 0.0F;
    // The heavy shake has a transition of 0.4 s, or 24 frames, and 27 frames run just past it. The
    // peak lies in the middle, so the highest values are collected on the way.
    for (int frame = 0; frame < 27; ++frame) {
        world.Frames();
        highest = std::max(highest, game.GetAmplitudeGain());
        fastest = std::max(fastest, game.Camera()->noise.frequency);
    }
    EXPECT_NEAR(highest, 2.0F, 0.1F) << "risen within half the transition";
    // The profile's frequency of 4 times the gain of 3 gives 12.
    EXPECT_NEAR(fastest, 12.0F, 0.6F) << "the profile's pace times its gain";
    // The gain is back at zero after 0.45 s, yet the shake still counts as running until its
    // duration of 1 s is over.
    EXPECT_EQ(game.GetAmplitudeGain(), 0.0F) << "fallen by the end of the transition";
    cameras.ShakeCamera(CameraShakeType::Light);
    // Only 33 frames, or 0.55 s, have passed since the heavy shake began. Six frames are half of
    // the light transition of 0.2 s, so an accepted light shake would be clearly visible here.
    world.Frames(6);
    EXPECT_EQ(game.GetAmplitudeGain(), 0.0F) << "a camera within its shake's duration takes no other";
    // Brings the total to 93 frames, past the 60 of the heavy duration, so the next shake is
    // taken.
    world.Frames(60);
    EXPECT_FALSE(game.IsShaking());

    cameras.ShakeCamera(CameraShakeType::Light);
    // Three frames are 0.05 s, so the light shake is still rising when the camera is switched off.
    world.Frames(3);
    EXPECT_GT(game.GetAmplitudeGain(), 0.0F);
    cameras.SwitchCameraTo(CameraType::Entry);
    EXPECT_FALSE(game.IsShaking()) << "switching a camera off ends its shake";
    EXPECT_EQ(game.GetAmplitudeGain(), 0.0F);
    // The noise on the virtual camera has to be cleared as well as the gain, or the picture would
    // keep the last offset strength.
    EXPECT_EQ(game.Camera()->noise.amplitude, 0.0F);
}

TEST_F(LevelCameras, AFacingObjectTurnsFromTheCameraOnTheAxesItDoesNotIgnore) {
    world.Frames();
    // From the camera at (0, 6, -8) with the offset (0, 1.25, 0): (4, -4.75, 8), flat (4, 0, 8) without height.
    const Vector3 upright = Find<CameraFacingObject>("Upright").GetTransform().GetForward();
    EXPECT_NEAR(upright.y, 0.0F, 1e-4F) << "only turned around the vertical axis";
    // Forward has length 1, so the direction is normalized first: (4, 0, 8) has length 8.94 and
    // gives about (0.447, 0, 0.894).
    EXPECT_NEAR(glm::distance(upright, glm::normalize(Vector3(4.0F, 0.0F, 8.0F))), 0.0F, 1e-4F);
    const Vector3 free = Find<CameraFacingObject>("Free").GetTransform().GetForward();
    // With height kept, (4, -4.75, 8) has length 10.13 and gives about (0.395, -0.469, 0.790), so
    // this object tilts downwards.
    EXPECT_NEAR(glm::distance(free, glm::normalize(Vector3(4.0F, -4.75F, 8.0F))), 0.0F, 1e-4F);
}

TEST_F(LevelCameras, SpeedLinesSwitchOnlyWhenTheSpeedCrossesTheThreshold) {
    auto& tracker = Find<PlayerMoveTracker>("Tracker");
    // Looked up by its transform because the scene gives this object no other component.
    Engine::Object& lines = Find<Engine::Transform>("Lines").GetObject();
    // The threshold of 600 belongs to the shown side: 599.9 hides the lines and exactly 600 shows
    // them. The step from 700 to 650 stays above it and must change nothing.
    const std::vector<std::pair<float, bool>> steps = {
        {100.0F, false}, {700.0F, true}, {650.0F, true}, {599.9F, false}, {600.0F, true}};
    for (const auto& [speed, shown] : steps) {
        // Raised by hand, so the player need not move. No frame runs before the check, so the view
        // has to react within the call.
        tracker.OnSpeedChanged.Raise(speed);
        EXPECT_EQ(lines.IsActiveSelf(), shown) << speed;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
