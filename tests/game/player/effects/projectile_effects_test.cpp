/*
 * Raises hits and stops by hand on a projectile that has an effects spawner beside it, then counts
 * the puffs and looks at where they stand. The projectile does no flying or searching of its own,
 * so the positions and normals come straight from the test.
 */
#include "game/player/effects/despawn_particles.h"
#include "game/player/missiles/range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// A projectile of the combat toolkit whose hits and stop the test raises by hand.
class HandThrownProjectile final : public Toolkit::Projectile<Toolkit::AttackReceiver, Engine::Transform> {
public:
    bool IsLaunched() const override { return true; }
    // Both callbacks are ignored and the task is already complete with no results, so an event
    // reaches the spawner only when the test calls NotifyHit or NotifyStop.
    Engine::Task<Toolkit::LocatorResults<Toolkit::AttackReceiver>> StartLaunch(
        Toolkit::ProjectileHitProcessor<Toolkit::AttackReceiver> /*onHit*/,
        Toolkit::ProjectileStopProcessor<Engine::Transform> /*onStop*/) override {
        return Engine::FromResult(Toolkit::LocatorResults<Toolkit::AttackReceiver>{});
    }
    Engine::Task<Toolkit::LocatorResults<Toolkit::AttackReceiver>> StopLaunch() override {
        return Engine::FromResult(Toolkit::LocatorResults<Toolkit::AttackReceiver>{});
    }

    using Projectile::NotifyHit;
    using Projectile::NotifyStop;
};

class ProjectileEffects : public RangeTest {};

TEST_F(ProjectileEffects, AProjectileGetsAHitEffectAtEachReceiverAndAStopEffectWhereItStopsAlongTheNormal) {
    Engine::Object& bolt = Engine::CreateObject("Bolt");
    auto& projectile = bolt.AddComponent<HandThrownProjectile>();
    auto& spawner = bolt.AddComponent<ProjectileEffectsSpawner>();
    // Both effects come from the same template, so hit and stop puffs can be told apart by
    // position alone.
    spawner.hitFx = Puff();
    spawner.stopFx = Puff();
    Struck& imp = ImpAt(2.0F);
    // The three hits are on the same receiver at x = 0, 1 and 2, and each gets a puff of its own:
    // effects are not merged per receiver.
    for (int i = 0; i < 3; ++i) {
        projectile.NotifyHit({Engine::Ref<Toolkit::AttackReceiver>(imp.GetComponent<Toolkit::AttackReceiver>()),
                              {},
                              Vector3(static_cast<float>(i), 0.0F, 2.0F),
                              Vector3(0.0F, 0.0F, -1.0F)});
    }
    EXPECT_EQ(PuffsOut(), 3U);
    projectile.NotifyStop(
        {Engine::Ref<Engine::Transform>(imp.GetTransform()), {}, Vector3(0.0F, 1.0F, 6.0F), Vector3(1.0F, 0.0F, 0.0F)});
    const std::vector<DespawnParticles*> puffs = app.world.FindComponents<DespawnParticles>(false);
    ASSERT_EQ(puffs.size(), 4U);
    // The hit puffs stand at z = 2 and the stop puff at z = 6, so a limit of 5 picks out the stop.
    const auto stopped = std::ranges::find_if(
        puffs, [](const DespawnParticles* puff) { return puff->GetTransform().GetPosition().z > 5.0F; });
    ASSERT_NE(stopped, puffs.end());
    const Engine::Transform& stop = (*stopped)->GetTransform();
    EXPECT_EQ(stop.GetPosition(), Vector3(0.0F, 1.0F, 6.0F));
    EXPECT_NEAR(stop.GetForward().x, 1.0F, 1e-5F) << "looking along the stop's normal";

    spawner.stopFx = {};
    // No frame is stepped after the first hit, so none of the four earlier puffs can have finished
    // and hidden a fifth in the count.
    projectile.NotifyStop({});
    EXPECT_EQ(PuffsOut(), 4U) << "no stop effect, nothing spawned";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
