/*
 * Follows single shots of search-based projectiles from the weapon's call to the disposal of the
 * projectile. The main test runs three endings through the same checks; the others cover a flight
 * with no obstacle, a projectile destroyed or broken in mid-air, a zero direction, and calls made
 * in the wrong order or on the wrong kind. A shot is a task that completes some frames later, so
 * the tests start it, step the frames and then compare its result, the blows on the target and the
 * record of the stop reactor. Expected times follow from the bolt's 10 m in 60 frames.
 */
#include "armory_fixture.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

class Projectiles : public ArmoryTest {};

/// How a shot ends: a piercing bolt passes the imp and stops at the wall; a slug stops at the imp, inside its own
/// hit; a bolt whose hit listener ends its launch stops there without a stop result.
struct ShotCase {
    std::string name;
    std::string projectile;
    bool stopInHitListener;
    // Empty means that no stop event is raised, though the stop chain still runs once, with an
    // empty result.
    std::string stoppedBy;
    float stopDistance;
};

TEST_F(Projectiles, AShotHitsATargetOfTwoCollidersOnceStopsOnceAndIsDisposedOf) {
    const std::vector<ShotCase> cases{
        {"piercing", "Projectiles/Bolt", false, "Wall", 6.0F},
        {"stopped by its hit", "Projectiles/Slug", false, "Imp", 3.0F},
        {"stopped by a hit listener", "Projectiles/Bolt", true, "", 3.0F},
    };
    for (const ShotCase& shot : cases) {
        SCOPED_TRACE(shot.name);
        Struck& imp = ImpAt(3.0F);
        Engine::Object& wall = WallAt(6.0F);
        ConstructedWeapon& weapon = MakeWeapon();
        // Replaced before the shot, so that one weapon template serves each kind of projectile.
        weapon.projectilesProvider.As<PrefabInstanceProjectileProvider>()->projectilePrefab =
            Engine::Resources::LoadTemplate<NonTypedProjectile>(shot.projectile);
        std::vector<std::string> stopEvents;
        int hitEvents = 0;
        // Raised within the call that shoots, when the projectile exists but has not moved, so
        // these listeners miss nothing of the flight.
        weapon.projectileLauncher->OnLaunched().Add(&weapon, [&](Vector3 position, Vector3 direction) {
            RangeCastingProjectile* bolt = Bolts().back();
            // `bolt` is captured by value because it is local to the outer callback, which has
            // returned when a hit occurs. The rest are locals of the loop body and outlive the
            // flight.
            bolt->OnHit().Add(bolt, [&, bolt](Engine::Ref<NonTypedProjectile>, const LocatorResult<AttackReceiver>&) {
                ++hitEvents;
                if (shot.stopInHitListener) {
                    // Ends the launch from inside its own hit notification, which must neither
                    // raise a second hit nor leave the shot waiting.
                    bolt->StopLaunch();
                }
            });
            bolt->OnStop().Add(bolt, [&](Engine::Ref<NonTypedProjectile>, const LocatorResult<Engine::Transform>& at) {
                stopEvents.push_back(at.result->GetObject().GetName());
            });
            EXPECT_EQ(position, Vector3(0.0F));
            // The aim was 20 m away; what is reported is the direction at length 1.
            EXPECT_EQ(direction, Vector3(0.0F, 0.0F, 1.0F));
        });

        const auto shooting = weapon.ShootInPointDirection({0.0F, 0.0F, 20.0F});
        // The projectile is made during the call, before the first frame, so it can be fetched
        // right here.
        ASSERT_EQ(Bolts().size(), 1U);
        RangeCastingProjectile& bolt = *Bolts()[0];
        app.RunUntilDone(shooting);
        ASSERT_TRUE(shooting.IsSucceeded());
        const LocatorResults<AttackReceiver> hits = shooting.GetResult();
        ASSERT_EQ(hits.size(), 1U);
        EXPECT_EQ(&hits[0].result->GetObject(), &imp.GetObject());
        EXPECT_EQ(hitEvents, 1);
        ASSERT_EQ(imp.blows.size(), 1U) << "Two colliders of one receiver are one target.";
        EXPECT_EQ(imp.blows[0].damage, 25);
        EXPECT_NEAR(imp.blows[0].direction.z, 1.0F, 1e-3F) << "The blow goes into the surface.";
        // A frame moves the bolt about 0.17 m and its search has a radius of 0.3 m, so the place
        // of the stop is checked with a tolerance of that order.
        EXPECT_NEAR(bolt.GetTransform().GetPosition().z, shot.stopDistance, 0.35F);
        EXPECT_EQ(stopEvents,
                  shot.stoppedBy.empty() ? std::vector<std::string>{} : std::vector<std::string>{shot.stoppedBy});
        auto& reactor = *weapon.projectileStopReactor.As<CountingStopReactor>();
        // The listener-ended shot gives one entry "" here and no stop event above: the chain runs
        // for the launch, the event for a stop.
        EXPECT_EQ(reactor.stops, std::vector<std::string>{shot.stoppedBy}) << "The stop chain runs once.";
        EXPECT_FALSE(bolt.GetObject().IsActiveSelf()) << "The utilizer hides it at once.";

        app.RunFor(0.6);
        EXPECT_TRUE(Bolts().empty()) << "...and destroys it after its delay.";
        EXPECT_EQ(imp.blows.size(), 1U);
        EXPECT_TRUE(log.GetLines().empty());
        // Left standing, these would be in the path of the next case. The frame that follows lets
        // the destruction take effect.
        Engine::Destroy(imp.GetObject());
        Engine::Destroy(wall);
        Engine::Destroy(weapon.GetObject());
        app.Frames();
    }
}

TEST_F(Projectiles, AShotThatFliesItsWholeCourseEndsWithoutAStopAndIsDisposedOfOnce) {
    ConstructedWeapon& weapon = MakeWeapon();
    // A direction of length 3 does not lengthen the course, which ends at 10 m below.
    const auto shooting = weapon.ShootInDirection({0.0F, 0.0F, 3.0F});
    RangeCastingProjectile& bolt = *Bolts()[0];
    // With nothing in the way the flight takes its full second, 60 frames.
    EXPECT_NEAR(app.RunUntilDone(shooting), 60, 2);
    EXPECT_TRUE(shooting.GetResult().empty());
    EXPECT_NEAR(bolt.GetTransform().GetPosition().z, 10.0F, 1e-3F);
    EXPECT_EQ(weapon.projectileStopReactor.As<CountingStopReactor>()->stops, std::vector<std::string>{""});
    EXPECT_FALSE(bolt.GetObject().IsActiveSelf());
}

TEST_F(Projectiles, AShotWhoseProjectileIsDestroyedInFlightEndsWithTheHitsItHad) {
    Struck& imp = ImpAt(1.0F);
    ConstructedWeapon& weapon = MakeWeapon();
    const auto shooting = weapon.ShootInDirection({0.0F, 0.0F, 1.0F});
    // 20 frames are about 3.3 m: past the imp at 1 m, and well short of the 10 m where the flight
    // would end by itself.
    app.Frames(20);
    ASSERT_EQ(imp.blows.size(), 1U);
    ASSERT_FALSE(shooting.IsCompleted());
    Engine::Destroy(Bolts()[0]->GetObject());
    app.Frames();
    ASSERT_TRUE(shooting.IsSucceeded()) << "The shot does not wait for a projectile that has gone.";
    // The hit made before the destruction is kept in the result.
    EXPECT_EQ(shooting.GetResult().size(), 1U);
    EXPECT_TRUE(weapon.projectileStopReactor.As<CountingStopReactor>()->stops.empty())
        << "Nothing is left for the stop chain.";
    // Outlasts the rest of the flight and the disposal delay, so that late work on the missing
    // projectile would show in the log.
    app.RunFor(1.0);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(Projectiles, AShotWhoseSearchLosesItsAnchorInFlightFailsWithThatErrorAndIsStillDisposedOf) {
    // Without its stop search a piercing bolt flies its course; a slug still stops at the imp, and its flight ends
    // with its shot.
    for (const std::string projectile : {"Projectiles/Bolt", "Projectiles/Slug"}) {
        SCOPED_TRACE(projectile);
        Struck& imp = ImpAt(3.0F);
        ConstructedWeapon& weapon = MakeWeapon();
        weapon.projectilesProvider.As<PrefabInstanceProjectileProvider>()->projectilePrefab =
            Engine::Resources::LoadTemplate<NonTypedProjectile>(projectile);
        const auto shooting = weapon.ShootInDirection({0.0F, 0.0F, 1.0F});
        RangeCastingProjectile& bolt = *Bolts()[0];
        // 10 frames are about 1.7 m, so the search breaks in flight and before the imp at 3 m.
        app.Frames(10);
        // Only the search for stops loses its anchor. The search for hits keeps its own, which is
        // why the imp is still struck.
        bolt.stopLocator->locationAnchor = nullptr;
        const bool slug = projectile == "Projectiles/Slug";
        // The slug meets the imp at 3 m, about frame 18, so 8 more frames; the bolt flies all 60,
        // so 50 more.
        EXPECT_NEAR(app.RunUntilDone(shooting), slug ? 8 : 50, 2) << "The shot ends rather than never.";
        ASSERT_TRUE(shooting.IsFaulted());
        try {
            // Asking a faulted task for its result throws the error that ended it, which gives the
            // test its message.
            shooting.GetResult();
        } catch (const Engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find("has no locationAnchor"), std::string::npos) << error.what();
        }
        // The chain runs in spite of the fault: with the imp for the slug, and with no stop for
        // the bolt, which flew to its end.
        EXPECT_EQ(weapon.projectileStopReactor.As<CountingStopReactor>()->stops,
                  std::vector<std::string>{slug ? "Imp" : ""});
        EXPECT_FALSE(bolt.GetObject().IsActiveSelf()) << "The stop chain still hands it to the utilizer.";
        const float stoppedAt = bolt.GetTransform().GetPosition().z;
        app.Frames(10);
        // Compared exactly, since a flight that went on would move the hidden projectile by about
        // 1.7 m in these frames.
        EXPECT_EQ(bolt.GetTransform().GetPosition().z, stoppedAt) << "The flight ends with the shot.";
        EXPECT_EQ(imp.blows.size(), 1U);
        app.RunFor(0.6);
        EXPECT_TRUE(Bolts().empty());
        Engine::Destroy(imp.GetObject());
        Engine::Destroy(weapon.GetObject());
        app.Frames();
    }
}

TEST_F(Projectiles, AZeroDirectionKeepsTheProjectileAtTheAnchorForTheFlight) {
    ConstructedWeapon& weapon = MakeWeapon();
    weapon.GetTransform().SetPosition({1.0F, 0.0F, 0.0F});
    // Starts as something other than zero, so that the zero seen below must come from the launch.
    Vector3 reported{1.0F};
    weapon.projectileLauncher->OnLaunched().Add(&weapon, [&](Vector3, Vector3 direction) { reported = direction; });
    // Aims at the weapon's own position, so the difference between target and muzzle is zero and
    // has no direction to normalise.
    const auto shooting = weapon.ShootInPointDirection({1.0F, 0.0F, 0.0F});
    RangeCastingProjectile& bolt = *Bolts()[0];
    EXPECT_EQ(reported, Vector3(0.0F));
    EXPECT_EQ(bolt.GetTransform().GetRotation(), Engine::QuaternionIdentity());
    // Half of the flight, checked for movement; the other 30 frames follow below, so the flight
    // still takes its full time.
    app.Frames(30);
    EXPECT_EQ(bolt.GetTransform().GetPosition(), Vector3(1.0F, 0.0F, 0.0F));
    EXPECT_NEAR(app.RunUntilDone(shooting), 30, 2);
}

TEST_F(Projectiles, ALaunchedProjectileRefusesASecondLaunchAndAStopNeedsALaunch) {
    ConstructedWeapon& weapon = MakeWeapon();
    Engine::Object& spare =
        Engine::Resources::LoadTemplate<NonTypedProjectile>("Projectiles/Bolt").Instantiate().GetObject();
    spare.SetName("Spare");
    // Taken from the template and not from the weapon, so that no launch has been started on it.
    auto& projectile = *spare.GetComponent<RangeCastingProjectile>();
    try {
        projectile.StopLaunch();
        FAIL() << "A stop before a launch must throw.";
    } catch (const NotAvailableUnitException<RangeCastingProjectile>& error) {
        EXPECT_STREQ(error.what(),
                     "Exception at game object 'Spare' for unit of type "
                     "'Kestrova::Vortane::Toolkit::RangeCastingProjectile'. Details: Requested projectile wasn't "
                     "launch before performing stop.");
        // The error carries the component itself as well as its text, so a handler can find the
        // object at fault.
        EXPECT_EQ(error.GetFaultUnit().Get(), &projectile);
    }
    auto launch = projectile.StartLaunch(nullptr, nullptr);
    // Completes the launch at once, without a frame in between. The projectile still counts as
    // launched, which is what makes the second start below throw.
    projectile.StopLaunch();
    EXPECT_TRUE(launch.IsSucceeded());
    EXPECT_TRUE(projectile.IsLaunched()) << "A projectile serves one launch.";
    EXPECT_THROW(projectile.StartLaunch(nullptr, nullptr), NotAvailableUnitException<RangeCastingProjectile>);

    // A provider without a template faults the shot, not the caller.
    weapon.projectilesProvider.As<PrefabInstanceProjectileProvider>()->projectilePrefab = {};
    // The call returns a task that has failed already, so the error surfaces when the result is
    // read.
    EXPECT_TRUE(weapon.ShootInDirection({0.0F, 0.0F, 1.0F}).IsFaulted());
}

TEST_F(Projectiles, AProjectileOfAnotherKindFailsItsCast) {
    Engine::Object& plain = Engine::CreateObject("Plain");
    NonTypedProjectile& projectile = plain.AddComponent<RangeCastingProjectile>();
    // A cast to a base of the actual type gives the same object, not a copy.
    EXPECT_EQ(&projectile.CastTo<ArmoryProjectile>(), &projectile);
    try {
        projectile.CastTo<CollisionProjectile>();
        FAIL() << "A cast to another kind must throw.";
    } catch (const InvalidCastError& error) {
        EXPECT_STREQ(error.what(),
                     "Couldn't cast projectile to requested type Kestrova::Vortane::Toolkit::CollisionProjectile");
    }
}

TEST_F(Projectiles, AThrowerFaultsItsShotForAProjectileWithoutABodyAndAUtilizerMayDisposeTwice) {
    ConstructedWeapon& thrower = MakeWeapon("Weapons/Thrower");
    // A bolt has no Rigidbody, and this weapon's launcher works by pushing one, so the launch
    // cannot start.
    thrower.projectilesProvider.As<PrefabInstanceProjectileProvider>()->projectilePrefab =
        Engine::Resources::LoadTemplate<NonTypedProjectile>("Projectiles/Bolt");
    const auto shooting = thrower.ShootInDirection({0.0F, 0.0F, 1.0F});
    ASSERT_TRUE(shooting.IsFaulted());
    try {
        shooting.GetResult();
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("has no Rigidbody"), std::string::npos) << error.what();
    }

    ProjectilesUtilizer& utilizer = *thrower.projectilesUtilizer;
    // The failed shot leaves its bolt in the world, and the test uses it as the thing to dispose
    // of.
    Engine::Ref<NonTypedProjectile> bolt(*Bolts()[0]);
    const auto first = utilizer.Utilize(bolt);
    // Asked again while the first request is still in its delay. Both tasks must complete, though
    // there is one object to destroy.
    const auto second = utilizer.Utilize(bolt);
    EXPECT_FALSE(bolt->GetObject().IsActiveSelf());
    app.RunFor(0.6);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsSucceeded());
    // The reference turns empty once its object is destroyed, and the call below passes it on in
    // that state.
    EXPECT_FALSE(bolt);
    EXPECT_TRUE(utilizer.Utilize(bolt).IsSucceeded()) << "A projectile that has gone is left alone.";
    EXPECT_TRUE(log.GetLines().empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
