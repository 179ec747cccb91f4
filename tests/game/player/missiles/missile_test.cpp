#include "game/player/missiles/missile.h"

#include "game/player/missiles/missile_launchers.h"
#include "range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// What one shot of a launcher reported.
struct Shot {
    std::vector<std::string> hits;
    std::vector<std::string> stops;
    Engine::Task<ReceiverResults> task;
};

class Missiles : public RangeTest {
protected:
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

    RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"}) << "two colliders of one receiver are one hit";
    EXPECT_EQ(shot.stops, std::vector<std::string>{"Imp"});
    EXPECT_EQ(Names(shot.task.GetResult()), std::vector<std::string>{"Imp"});
    EXPECT_FALSE(missile.IsEnabled());
    EXPECT_FALSE(missile.GetObject().IsActiveSelf());
    const float stoppedAt = missile.GetTransform().GetPosition().z;
    EXPECT_GT(stoppedAt, 2.4F);
    EXPECT_LT(stoppedAt, 4.5F) << "the flight goes on only until the launch has ended";
    EXPECT_EQ(imp.blows.size(), 0U) << "the missile deals no damage itself";
    EXPECT_EQ(PuffsOut(), 1U) << "one hit effect at the hit, none more for its stop";
    app.Frames(30);
    EXPECT_FLOAT_EQ(missile.GetTransform().GetPosition().z, stoppedAt);
}

TEST_F(Missiles, ANonPiercingMissileReportsEveryReceiverOfTheSearchThatStopsItAndStopsOnce) {
    ImpAt(3.0F, -0.55F, "Left");
    ImpAt(3.0F, 0.55F, "Right");
    Shot shot = Fire(Make<DirectMissilesLauncher>("Missiles/Direct"));
    RunUntilDone(shot.task);
    EXPECT_EQ(shot.hits.size(), 2U);
    EXPECT_EQ(shot.stops.size(), 1U);
    EXPECT_EQ(shot.task.GetResult().size(), 2U);
}

TEST_F(Missiles, APiercingMissilePassesReceiversAndStopsAtACollidersOfItsStoppingLayers) {
    ImpAt(2.0F, 0.0F, "Near");
    ImpAt(4.0F, 0.0F, "Far");
    WallAt(6.0F);
    ImpAt(7.5F, 0.0F, "Behind");
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Piercing");
    Shot shot = Fire(launcher);
    RunUntilDone(shot.task);
    EXPECT_EQ(shot.hits, (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(shot.stops, std::vector<std::string>{"Wall"});
    EXPECT_LT(launcher.missile->GetTransform().GetPosition().z, 7.5F);
}

TEST_F(Missiles, AMissileThatFliesItsFullDistanceStopsSilentlyAtItsEnd) {
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    const double start = Now();
    Shot shot = Fire(launcher, {0.0F, 0.0F, 3.0F});
    RunUntilDone(shot.task);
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

TEST_F(Missiles, AMissileWhoseLaunchHasEndedFliesAndHitsAgain) {
    ImpAt(3.0F);
    auto& launcher = Make<DirectMissilesLauncher>("Missiles/Direct");
    for (int shotNumber = 0; shotNumber < 3; ++shotNumber) {
        SCOPED_TRACE(shotNumber);
        Shot shot = Fire(launcher);
        RunUntilDone(shot.task);
        EXPECT_EQ(shot.hits, std::vector<std::string>{"Imp"});
        EXPECT_FALSE(launcher.missile->IsEnabled());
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
    RunUntilDone(shot.task);
    ASSERT_TRUE(shot.task.IsSucceeded());
    EXPECT_TRUE(shot.task.GetResult().empty()) << "hits come only through the callback";
    std::ranges::sort(shot.hits);
    EXPECT_EQ(shot.hits, (std::vector<std::string>{"Left", "Middle", "Right"}));
    EXPECT_EQ(shot.stops.size(), 3U);
    EXPECT_LT(Now() - start, 0.6) << "the pivot stops once no missile flies";
    EXPECT_LT(launcher.movementPivot->GetPosition().z, 6.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
