/*
 * Fires missiles and shells at targets placed along +z, then checks what each shot reported and
 * where its missile came to rest. The launcher's call starts the flight at once, but it advances
 * with the frames that a test runs, so the recorded names and end positions are read after the
 * shot's task is done. Receivers reach the hit callback and what ended a flight early reaches the
 * stop callback, so a wall shows up among the stops alone. Refusals come as a faulted task or as a
 * thrown error, with a helper for each.
 */
#include "game/player/missiles/missile.h"

#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile_launchers.h"
#include "range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// What one shot of a launcher reported.
struct Shot {
    std::vector<std::string> hits;
    std::vector<std::string> stops;
    // The direct launcher's task ends with the receivers hit, while the anchored and shell
    // launchers end theirs with an empty result, so tests of those rely on `hits`.
    Engine::Task<ReceiverResults> task;
};

/// The sentence of the error that a task ended with, or of the one that a call threw.
template <class T>
std::string FailureOf(const Engine::Task<T>& task) {
    // GetResult throws the error that a faulted task holds. An exception of another type passes
    // through and fails the test instead of being read as a message.
    try {
        task.GetResult();
    } catch (const Engine::Error& error) {
        return error.what();
    }
    return "no failure";
}

// For an error thrown by the call itself, which leaves no task to ask. Missile::Launch refuses in
// this way, whereas Missile::Stop and the launchers hand back a faulted task for FailureOf.
template <class Call>
std::string FailureOfCall(Call&& call) {
    try {
        call();
    } catch (const Engine::Error& error) {
        return error.what();
    }
    return "no failure";
}

class Missiles : public RangeTest {
protected:
    // Starts a shot without running a frame. The point gives the direction alone: a direct
    // launcher aimed at a point 3 m ahead still flies its full 10 m when nothing stops it.
    Shot Fire(MissilesLauncher& launcher, Vector3 point = {0.0F, 0.0F, 20.0F}) {
        Shot shot;
        shot.task = launcher.ShootInPointDirection(
            point, [&shot](const ReceiverResult& hit) { shot.hits.push_back(hit.result->GetObject().GetName()); },
            [&shot](const TransformResult& stop) { shot.stops.push_back(stop.result->GetObject().GetName()); });
        return shot;
    }
    static std::vector<std::string> Names(const ReceiverResults& results) {
        std::vector<std::string> names;
        for (const ReceiverResult& result : results) {
            names.push_back(result.result->GetObject().GetName());
        }
        return names;
    }
};

TEST_F(Missiles, AMissileFliesAndStopsOnTheFirstReceiverItReachesReportingEachReceiverOnce) {
    Struck& imp = ImpAt(3.0F);
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    Missile& missile = *launcher.missile;
    Shot shot = Fire(launcher);
    EXPECT_TRUE(missile.IsEnabled());
    EXPECT_TRUE(missile.GetObject().IsActive());

    app.RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"}) << "two colliders of one receiver are one hit";
    EXPECT_EQ(shot.stops, std::vector<std::string>{"Imp"});
    EXPECT_EQ(Names(shot.task.GetResult()), std::vector<std::string>{"Imp"});
    EXPECT_FALSE(missile.IsEnabled());
    EXPECT_FALSE(missile.GetObject().IsActiveSelf());
    const float stoppedAt = missile.GetTransform().GetPosition().z;
    // The search reaches 0.5 m about the missile, so the imp's surface at 3 m can first be met
    // from z = 2.5. A frame adds about 0.17 m on average (10 m in 60 frames), so the upper bound
    // leaves several frames for the stop to take effect.
    EXPECT_GT(stoppedAt, 2.4F);
    EXPECT_LT(stoppedAt, 4.5F) << "the flight goes on only until the launch has ended";
    EXPECT_EQ(imp.blows.size(), 0U) << "the missile deals no damage itself";
    EXPECT_EQ(PuffsOut(), 1U) << "one hit effect at the hit, none more for its stop";
    // Half a second more would show a movement that still ran. The effects are counted before
    // this, as their particles live for 0.2 s.
    app.Frames(30);
    EXPECT_FLOAT_EQ(missile.GetTransform().GetPosition().z, stoppedAt);
}

TEST_F(Missiles, ANonPiercingMissileReportsEveryReceiverOfTheSearchThatStopsItAndStopsOnce) {
    // The two stand 0.55 m to either side of the flight line at the same distance, so one search
    // meets both. Each is a hit, but there is one launch to end and so one stop.
    ImpAt(3.0F, -0.55F, "Left");
    ImpAt(3.0F, 0.55F, "Right");
    Shot shot = Fire(Make<DirectMissilesLauncher>("Missiles/Direct"));
    app.RunUntilDone(shot.task);
    EXPECT_EQ(shot.hits.size(), 2U);
    EXPECT_EQ(shot.stops.size(), 1U);
    EXPECT_EQ(shot.task.GetResult().size(), 2U);
}

TEST_F(Missiles, APiercingMissilePassesReceiversAndStopsAtACollidersOfItsStoppingLayers) {
    // A missile that is not piercing would end at Near. This one flies on, as the imps' layer is
    // not among its stopping layers, until its search finds the wall at 6 m; Behind, 1.5 m
    // further, must stay unreported.
    ImpAt(2.0F, 0.0F, "Near");
    ImpAt(4.0F, 0.0F, "Far");
    WallAt(6.0F);
    ImpAt(7.5F, 0.0F, "Behind");
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Piercing");
    Shot shot = Fire(launcher);
    app.RunUntilDone(shot.task);
    EXPECT_EQ(shot.hits, (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(shot.stops, std::vector<std::string>{"Wall"});
    EXPECT_LT(launcher.missile->GetTransform().GetPosition().z, 7.5F);
}

TEST_F(Missiles, AMissileThatFliesItsFullDistanceStopsSilentlyAtItsEnd) {
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    const double start = Now();
    Shot shot = Fire(launcher, {0.0F, 0.0F, 3.0F});
    app.RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_TRUE(shot.task.GetResult().empty());
    EXPECT_TRUE(shot.stops.empty());
    EXPECT_EQ(PuffsOut(), 0U);
    EXPECT_NEAR(Now() - start, 1.0, 0.1);
    EXPECT_NEAR(launcher.missile->GetTransform().GetPosition().z, 10.0F, 1e-3F) << "its full distance, not the point";
}

TEST_F(Missiles, ALaunchWhileLaunchedFailsAndAStopBeforeAnySearchEndsTheLaunchAFrameLater) {
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    Missile& missile = *launcher.missile;
    const Engine::Task<ReceiverResults> launch = missile.Launch({}, {});
    EXPECT_THROW(missile.Launch({}, {}), Engine::Error);
    EXPECT_TRUE(launcher.ShootInPointDirection({0.0F, 0.0F, 1.0F}, {}, {}).IsFaulted())
        << "the launcher refuses a missile that is flying already";
    // Both stops are asked for before a frame has run, and the launch is still open after them. It
    // ends in the next frame, where the first stop succeeds and the second finds nothing left to
    // stop. From then on a further Stop is faulted at once.
    const Engine::Task<ReceiverResults> stop = missile.Stop();
    const Engine::Task<ReceiverResults> second = missile.Stop();
    EXPECT_FALSE(launch.IsCompleted());
    app.Frames();
    EXPECT_TRUE(launch.IsSucceeded());
    EXPECT_TRUE(stop.IsSucceeded());
    EXPECT_TRUE(second.IsFaulted()) << "only one stop ends a launch";
    EXPECT_FALSE(missile.IsEnabled());
    EXPECT_TRUE(missile.Stop().IsFaulted());
}

TEST_F(Missiles, RefusedLaunchesAndStopsSayWhy) {
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    Missile& missile = *launcher.missile;
    EXPECT_EQ(FailureOf(missile.Stop()), "Couldn't stop missile that was not launched.");
    const Engine::Task<ReceiverResults> launch = missile.Launch({}, {});
    EXPECT_EQ(FailureOfCall([&missile] { static_cast<void>(missile.Launch({}, {})); }),
              "Couldn't launch missile that is already launched.");
    // This launcher did not start the flight, as the missile was launched directly; it refuses
    // because of the missile's own state.
    EXPECT_EQ(FailureOf(launcher.ShootInPointDirection({0.0F, 0.0F, 1.0F}, {}, {})),
              "Couldn't use launcher that's already controlling missile movement");
    const Engine::Task<ReceiverResults> stop = missile.Stop();
    const Engine::Task<ReceiverResults> second = missile.Stop();
    app.Frames();
    EXPECT_TRUE(stop.IsSucceeded());
    EXPECT_EQ(FailureOf(second), "Couldn't stop missile that was not launched.")
        << "the stop that comes second finds the launch over";
    EXPECT_TRUE(launch.IsSucceeded());

    auto& shell = Engine::CreateObject("Shell").AddComponent<ShellMissile>();
    const Engine::Task<ReceiverResults> flying = shell.Launch({}, {});
    EXPECT_EQ(FailureOfCall([&shell] { static_cast<void>(shell.Launch({}, {})); }),
              "Couldn't launch missile that is already launched.");
    EXPECT_FALSE(flying.IsCompleted());
}

TEST_F(Missiles, ALauncherMissileOrBlastWithoutItsPartFailsNamingThePart) {
    Engine::Object& bare = Engine::CreateObject("Bare");
    EXPECT_EQ(FailureOf(bare.AddComponent<DirectMissilesLauncher>().ShootInDirection({0.0F, 0.0F, 1.0F}, {}, {})),
              "The launcher 'Bare' has no missile: set the missile that it flies.");
    auto& anchored = bare.AddComponent<AnchoredMissilesLauncher>();
    auto& missile = Engine::CreateObject("Loose", &bare).AddComponent<Missile>();
    anchored.missiles = {Engine::Ref<Missile>(&missile)};
    EXPECT_EQ(FailureOf(anchored.ShootInDirection({0.0F, 0.0F, 1.0F}, {}, {})),
              "The launcher 'Bare' has no movementPivot: set the transform that carries its missiles.");
    try {
        missile.Launch({}, {});
        ADD_FAILURE() << "a missile without a locator was launched";
    } catch (const Engine::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The missile 'Loose' has no locator: set the sphere locator that searches about it as it flies.");
    }
    // A refused launch must leave the missile switched off, or it would pass for one in flight.
    EXPECT_FALSE(missile.IsEnabled());
    EXPECT_EQ(FailureOf(bare.AddComponent<Exploder>().StartEffect({}, {})),
              "The area effect 'Bare' has no locator: set the sphere locator that finds what it reaches.");
}

TEST_F(Missiles, AMissileWhoseLaunchHasEndedFliesAndHitsAgain) {
    ImpAt(3.0F);
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    for (int shotNumber = 0; shotNumber < 3; ++shotNumber) {
        SCOPED_TRACE(shotNumber);
        Shot shot = Fire(launcher);
        app.RunUntilDone(shot.task);
        EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"});
        EXPECT_FALSE(launcher.missile->IsEnabled());
        // A stopped missile stays where its flight ended, here close to the imp's surface at 3 m
        // or past it. It is put back on the launcher so that the next shot covers the same path.
        launcher.missile->GetTransform().SetLocalPosition(Vector3(0.0F));
    }
}

TEST_F(Missiles, AnAnchoredGroupHitsEveryReceiverItMeetsAndEndsOnceAllItsMissilesHaveStopped) {
    ImpAt(2.0F, -1.5F, "Left");
    ImpAt(4.0F, 0.0F, "Middle");
    ImpAt(3.0F, 1.5F, "Right");
    auto& launcher = Make<AnchoredMissilesLauncher>("Missiles/Group");
    const double start = Now();
    Shot shot = Fire(launcher);
    app.RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_TRUE(shot.task.GetResult().empty()) << "hits come only through the callback";
    // The imps are met by distance, Left at 2 m, Right at 3 m and Middle at 4 m, so the names are
    // sorted before they are compared.
    std::ranges::sort(shot.hits);
    EXPECT_EQ(shot.hits, (std::vector<std::string>{"Left", "Middle", "Right"}));
    EXPECT_EQ(shot.stops.size(), 3U);
    // With a search radius of 0.4 m the last imp is met from about z = 3.6, some 0.4 s into the
    // flight. A pivot that went on to its full 10 m would take 1 s and break both bounds.
    EXPECT_LT(Now() - start, 0.6) << "the pivot stops once no missile flies";
    EXPECT_LT(launcher.movementPivot->GetPosition().z, 6.0F);
}

TEST_F(Missiles, AnAnimatedLauncherStopsAMissileThatHitsNothingWhenItsFlightCompletes) {
    Engine::WriteFile(folder / "Missiles/Animated.json", R"({"name": "Animated", "components": [
        {"type": "AnimatedMissileLauncher", "missile": "#missile", "movementDistance": 10, "movementDuration": 1}],
      "children": [{"extends": "Missiles/Bolt", "name": "Missile", "id": "missile"}]})");
    auto& empty = Make<AnimatedMissileLauncher>("Missiles/Animated");
    const double start = Now();
    Shot silent = Fire(empty, {0.0F, 0.0F, 3.0F});
    app.RunUntilDone(silent.task);
    ASSERT_TRUE(silent.task.IsSucceeded());
    EXPECT_TRUE(silent.task.GetResult().empty());
    EXPECT_TRUE(silent.stops.empty());
    EXPECT_NEAR(Now() - start, 1.0, 0.1) << "stopped when its flight completed";

    ImpAt(3.0F, 5.0F, "Target");
    auto& launcher = Make<AnimatedMissileLauncher>("Missiles/Animated", {5.0F, 0.0F, 0.0F});
    const double aimed = Now();
    Shot shot = Fire(launcher, {5.0F, 0.0F, 20.0F});
    app.RunUntilDone(shot.task);
    EXPECT_EQ(shot.hits, std::vector<std::string>{"Target"});
    EXPECT_EQ(shot.stops, std::vector<std::string>{"Target"});
    EXPECT_LT(Now() - aimed, 0.6) << "the missile's own stop ends the shot, and the flight with it";
    EXPECT_FALSE(launcher.missile->IsEnabled());
}

/// A shell launcher of three shells side by side, flying 10 m in 0.1 s: steps of over 1.5 m.
class Shells : public Missiles {
protected:
    // Runs after the base fixture has written its own templates and before a test loads these. The
    // shells start 2 m apart, at x = -2, 0 and 2, and all extend Shell.json, so rewriting that one
    // file changes all three.
    Shells() {
        Engine::WriteFile(folder / "Missiles/Shell.json", R"({"name": "Shell", "active": false, "components": [
            {"type": "ShellMissile", "stoppingLayers": ["Enemy", "Wall"], "hitFx": "Fx/Puff"}]})");
        Engine::WriteFile(folder / "Missiles/Shells.json", R"({"name": "Shells", "components": [
            {"type": "ShellMissilesLauncher", "missiles": ["#left", "#middle", "#right"], "movementDistance": 10,
             "movementDuration": 0.1}],
          "children": [
            {"extends": "Missiles/Shell", "name": "Left", "id": "left", "position": [-2, 0, 0]},
            {"extends": "Missiles/Shell", "name": "Middle", "id": "middle"},
            {"extends": "Missiles/Shell", "name": "Right", "id": "right", "position": [2, 0, 0]}]})");
    }

    ShellMissile& Member(ShellMissilesLauncher& launcher, std::size_t index) { return *launcher.missiles[index]; }
};

TEST_F(Shells, AShellSticksInWhatItHitsEvenThroughAThinWallAndOneThatHitsNothingEndsAtTheTarget) {
    // The wall is 0.02 m thick, with its near face at z = 3.99. An even flight of 10 m in 6 frames
    // stands at 3.33 and then at 5.0, so looking only at the shell's place in each frame would
    // miss the wall: the whole step has to be searched.
    Engine::Object& wall = Engine::CreateObject("Wall");
    wall.SetLayer(wallLayer);
    wall.GetTransform().SetPosition({-2.0F, 0.0F, 4.0F});
    wall.AddComponent<Engine::BoxCollider>().SetSize({1.0F, 1.0F, 0.02F});
    Struck& imp = ImpAt(6.0F);
    auto& launcher = Make<ShellMissilesLauncher>("Missiles/Shells");
    const double start = Now();
    Shot shot = Fire(launcher, {0.0F, 0.0F, 30.0F});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Member(launcher, i).IsEnabled());
    }
    app.RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_TRUE(shot.task.GetResult().empty()) << "hits come only through the callback";
    EXPECT_NEAR(Now() - start, 0.1, 2 * frame) << "the flight runs its full time";
    EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"});
    std::ranges::sort(shot.stops);
    EXPECT_EQ(shot.stops, (std::vector<std::string>{"Imp", "Wall"}));
    EXPECT_EQ(imp.blows.size(), 0U);

    // A shell that sticks becomes a child of what it hit, and from then on shares that object's
    // life instead of the launcher's.
    ShellMissile& left = Member(launcher, 0);
    EXPECT_EQ(left.GetObject().GetParent(), &wall) << "stuck in the wall however long its step";
    EXPECT_NEAR(left.GetTransform().GetPosition().z, 4.0F - 0.01F, 1e-3F);
    EXPECT_FALSE(left.IsEnabled());
    ShellMissile& middle = Member(launcher, 1);
    EXPECT_EQ(middle.GetObject().GetParent(), &imp.GetObject());
    EXPECT_NEAR(middle.GetTransform().GetPosition().z, 6.0F, 1e-3F);
    // The right shell met nothing. The launcher's task has succeeded, yet the shell's own launch
    // is still open, so it stays enabled and under the launcher.
    ShellMissile& right = Member(launcher, 2);
    EXPECT_EQ(right.GetObject().GetParent(), &launcher.GetObject());
    EXPECT_NEAR(right.GetTransform().GetPosition().z, 10.0F, 1e-3F);
    EXPECT_TRUE(right.IsEnabled()) << "still launched until the launcher goes";
    EXPECT_EQ(PuffsOut(), 2U) << "one effect where each shell stuck";

    Engine::Destroy(launcher.GetObject());
    app.Frames();
    EXPECT_TRUE(wall.GetComponentInChildren<ShellMissile>() != nullptr) << "the stuck shells outlive the launcher";
}

TEST_F(Shells, APiercingShellSticksAtItsFirstHitWithItsLaunchOpenAndNoStop) {
    // Replaces the fixture's shell before Make first loads it, which turns all three shells of the
    // launcher into piercing ones.
    Engine::WriteFile(folder / "Missiles/Shell.json", R"({"name": "Shell", "active": false, "components": [
        {"type": "ShellMissile", "stoppingLayers": ["Enemy"], "isPiercing": true}]})");
    ImpAt(3.0F);
    auto& launcher = Make<ShellMissilesLauncher>("Missiles/Shells");
    Shot shot = Fire(launcher, {0.0F, 0.0F, 30.0F});
    app.RunUntilDone(shot.task);
    ShellMissile& middle = Member(launcher, 1);
    EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"});
    EXPECT_TRUE(shot.stops.empty());
    // Unlike a shell that is not piercing, it stays under its launcher instead of joining the imp.
    // It is switched off at the point of the hit with no stop reported, although the imp's layer
    // is a stopping one.
    EXPECT_EQ(middle.GetObject().GetParent(), &launcher.GetObject());
    EXPECT_NEAR(middle.GetTransform().GetPosition().z, 3.0F, 1e-3F);
    EXPECT_FALSE(middle.IsEnabled());
    EXPECT_TRUE(middle.Stop().IsFaulted()) << "a stuck shell cannot be stopped";

    // A second launch of a flying shell throws. This shell is stuck and switched off, so the call
    // returns a task instead, which stays open.
    const Engine::Task<ReceiverResults> again = middle.Launch({}, {});
    EXPECT_FALSE(middle.GetObject().IsActiveSelf()) << "launched again while stuck, it hides and stays";
    EXPECT_FALSE(again.IsCompleted());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
