/*
 * Drives armed weapons through simulated flight: a press on a shooting processor, or a direct call
 * on the weapon, launches projectiles, and the tests then look at the bolts in the world, the
 * blows an imp wrote down and the shots a reloader heard. Two local components replace parts of
 * the weapon, one to hold shots back at will and one to fix the order in which projectiles appear.
 * Bolts exist as soon as a shot starts, but hits and stops take flight time, so those are checked
 * only after the app has run.
 */
#include "armory_fixture.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

/// Ready while `ready` is set; counts the shots it hears.
class ManualReloader final : public WeaponReloader {
public:
    bool ready = true;
    int shots = 0;

    bool IsReady() const override { return ready; }
    void RegisterShot() override { ++shots; }
    // Completes at once even while `ready` is false, so shots are held back through IsReady alone.
    Engine::Task<> AwaitReloadingEnd() override { return Engine::CompletedTask(); }
};

/// Fans three projectiles out across the way, right, left, then middle.
class FanSpawner final : public ProjectilesSpawner {
public:
    std::vector<Engine::Ref<NonTypedProjectile>> SpawnProjectiles(Vector3 anchor, Vector3 direction) override {
        std::vector<Engine::Ref<NonTypedProjectile>> fan;
        // The hit-order test relies on this sequence. It differs from the left, middle, right
        // order in which that test creates its imps, so hits listed in creation or name order
        // would be noticed.
        for (const float x : {2.0F, -2.0F, 0.0F}) {
            NonTypedProjectile& projectile = GetProvider().GetProjectile();
            // The offset runs along the world's x axis whatever the direction, so the fan spreads
            // sideways for a shot along z.
            projectile.GetTransform().SetPosition(anchor + Vector3(x, 0.0F, 0.0F));
            fan.emplace_back(projectile);
        }
        (void)direction;
        return fan;
    }
};

class Weapons : public ArmoryTest {
protected:
    InstantShootingProcessor& Processor(ConstructedWeapon& weapon) {
        // Requires the processor to sit on the weapon's own object, since the result is
        // dereferenced at once.
        return *weapon.GetObject().GetComponent<InstantShootingProcessor>();
    }
};

TEST_F(Weapons, AnInstantProcessorShootsAtAPointAndInADirectionAtEveryStartOfAPress) {
    Struck& imp = ImpAt(3.0F);
    // Moves the imp from the z axis onto the x axis, so that the shot at (5, 0, 0) meets it and
    // the shot along z does not.
    imp.GetTransform().SetPosition({3.5F, 0.0F, 0.0F});
    ConstructedWeapon& weapon = MakeWeapon();
    EXPECT_EQ(weapon.GetId(), "PW_Piercer");
    InstantShootingProcessor& processor = Processor(weapon);
    EXPECT_TRUE(processor.GetReloader()->IsReady());

    processor.StartShootingInPointDirection({5.0F, 0.0F, 0.0F});
    processor.UpdateShootingInPointDirection({5.0F, 0.0F, 0.0F});
    processor.EndShootingInPointDirection({5.0F, 0.0F, 0.0F});
    processor.StartShootingInDirection({0.0F, 0.0F, 1.0F});
    ASSERT_EQ(Bolts().size(), 2U) << "Only the starts shoot.";
    app.RunFor(1.1);
    EXPECT_EQ(imp.blows.size(), 1U) << "The shot at the point passed through the imp; the other flew past it.";
    EXPECT_EQ(weapon.projectileStopReactor.As<CountingStopReactor>()->stops, (std::vector<std::string>{"", ""}));
}

TEST_F(Weapons, AProcessorWhoseReloaderIsNotReadyNeitherShootsNorRegistersAShot) {
    ConstructedWeapon& weapon = MakeWeapon();
    InstantShootingProcessor& processor = Processor(weapon);
    auto& reloader = weapon.GetObject().AddComponent<ManualReloader>();
    // Takes the place of the processor's own reloader, which puts both the readiness and the count
    // of shots in the test's hands.
    processor.reloader = reloader;
    reloader.ready = false;
    processor.StartShootingInPointDirection({0.0F, 0.0F, 5.0F});
    processor.StartShootingInDirection({0.0F, 0.0F, 1.0F});
    EXPECT_TRUE(Bolts().empty());
    EXPECT_EQ(reloader.shots, 0);
    // Refused presses are not made up for later: after two of them, one accepted press gives one
    // bolt and one registered shot.
    reloader.ready = true;
    processor.StartShootingInDirection({0.0F, 0.0F, 1.0F});
    EXPECT_EQ(Bolts().size(), 1U);
    EXPECT_EQ(reloader.shots, 1);
}

TEST_F(Weapons, AShotOfSeveralProjectilesGivesTheirHitsInTheSpawnersOrder) {
    std::vector<Struck*> imps;
    for (const float x : {-2.0F, 0.0F, 2.0F}) {
        imps.push_back(&ImpAt(3.0F));
        // The x values match the fan's offsets and z is the same for all three, so distance cannot
        // account for the order of the hits.
        imps.back()->GetTransform().SetPosition({x, 0.0F, 3.5F});
        imps.back()->GetObject().SetName(x < 0.0F ? "Left" : x > 0.0F ? "Right" : "Middle");
    }
    ConstructedWeapon& weapon = MakeWeapon();
    auto& fan = weapon.GetObject().AddComponent<FanSpawner>();
    // The provider has to be set before the shot, because SpawnProjectiles takes each projectile
    // from it.
    fan.InitWith(*weapon.projectilesProvider);
    weapon.projectileLauncher->InitWith(fan);
    // The hits are still returned below, so collecting them does not depend on this reactor.
    weapon.projectileHitReactor.Reset();
    const auto shooting = weapon.ShootInDirection({0.0F, 0.0F, 1.0F});
    app.RunUntilDone(shooting);
    std::vector<std::string> order;
    for (const LocatorResult<AttackReceiver>& hit : shooting.GetResult()) {
        order.push_back(hit.result->GetObject().GetName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Right", "Left", "Middle"}));
    for (const Struck* imp : imps) {
        EXPECT_TRUE(imp->blows.empty()) << "Without a hit reactor nothing deals damage.";
    }
}

TEST_F(Weapons, TheProcessorsAndTheReactorThatAreNotThereYetSaySo) {
    Engine::Object& rig = Engine::CreateObject("Rig");
    auto& charging = rig.AddComponent<ChargingShootingProcessor>();
    auto& continuous = rig.AddComponent<ContinuousShootingProcessor>();
    const Vector3 at(1.0F);
    for (ShootingProcessor<Weapon>* processor : std::vector<ShootingProcessor<Weapon>*>{&charging, &continuous}) {
        EXPECT_THROW(processor->StartShootingInPointDirection(at), NotImplementedError);
        EXPECT_THROW(processor->StartShootingInDirection(at), NotImplementedError);
        EXPECT_THROW(processor->UpdateShootingInPointDirection(at), NotImplementedError);
        EXPECT_THROW(processor->UpdateShootingInDirection(at), NotImplementedError);
        EXPECT_THROW(processor->EndShootingInPointDirection(at), NotImplementedError);
        EXPECT_THROW(processor->EndShootingInDirection(at), NotImplementedError);
    }

    // A weapon wired with the exploding reaction still hits and ends its shot, but never disposes of the projectile.
    Struck& imp = ImpAt(3.0F);
    ConstructedWeapon& weapon = MakeWeapon();
    weapon.projectileStopReactor = weapon.GetObject().AddComponent<ExplodingStopReactor>();
    const auto shooting = weapon.ShootInDirection({0.0F, 0.0F, 1.0F});
    app.RunUntilDone(shooting);
    EXPECT_EQ(shooting.GetResult().size(), 1U);
    EXPECT_EQ(imp.blows.size(), 1U);
    // Gives a late disposal another second to show before the bolt is found still active.
    app.RunFor(1.0);
    ASSERT_EQ(Bolts().size(), 1U);
    EXPECT_TRUE(Bolts()[0]->GetObject().IsActiveSelf());
    EXPECT_TRUE(log.GetLines().empty()) << "Nobody awaits the stop chain, so its error is dropped.";
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
