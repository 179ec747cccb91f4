/*
 * Plays two pooled particle effects through spawning, playing out, despawning, destruction and
 * pool clearing, and checks what each step leaves in the pool and in the handles. The fixture
 * writes the effects as JSON, loads them as templates and lets the frames of the test world step
 * the particles. A component beside the root particle system turns its stop into a despawn, so an
 * effect that ends by itself and one a test despawns reach the same pool. Tests keep a plain
 * reference to the instance next to its handle, because the handle goes dead on return while the
 * instance lives on for reuse.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_types.h"
#include "engine/particles/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

/// Sends its effect back to the pool once the system beside it has stopped and its last particle has died, as every
/// pooled effect of the game does.
class ReturnsToPool final : public Component {
public:
    static void Describe(TypeBuilder<ReturnsToPool>& /*type*/) {}

    int returns = 0;

private:
    void Created() override {
        // Needs a particle system on the same object by the time this runs, since the pointer is
        // used without a check.
        auto& system = *GetObject().GetComponent<ParticleSystem>();
        // Set on each instance as it is created, so a test may overwrite it on one spawn, and a
        // fresh instance starts with Callback again.
        system.stopAction = ParticleStopAction::Callback;
        system.Stopped.Add(this, &ReturnsToPool::Return);
    }
    void Return() {
        // The count survives the stay in the pool: the same instance reads 1 after its first play
        // and 2 after its second.
        ++returns;
        Pool::Current().Despawn(GetObject());
    }
};

/// A pool, particles stepped by the frames, and two effects: a burst that plays once and goes back by itself, with
/// a trail that waits to be asked, and a fountain that plays until it is despawned.
class PooledParticles : public testing::Test {
protected:
    PooledParticles() {
        Particles::Attach(app.loop);
        // The JSON names its components by type, so both registrations come before the templates
        // are loaded.
        AddParticleTypes(types);
        types.Add<ReturnsToPool>();
        WriteFile(folder / "Effects" / "Burst.json", R"({"scale": 1.5, "components": [
            {"type": "ParticleSystem", "duration": 0.5, "looping": false, "startLifetime": 0.5, "startSpeed": 2, "shape": "Point",
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 6}]},
            {"type": "ReturnsToPool"}],
          "children": [{"name": "Trail", "components": [
            {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 20}]}]})");
        WriteFile(folder / "Effects" / "Fountain.json", R"({"components": [
            {"type": "ParticleSystem", "duration": 1, "startLifetime": 3, "rateOverTime": 30},
            {"type": "ReturnsToPool"}]})");
        burst = Resources::LoadTemplate<ParticleSystem>("Effects/Burst");
        fountain = Resources::LoadTemplate<ParticleSystem>("Effects/Fountain");
    }

    static ParticleSystem& Trail(const ParticleSystem& effect) {
        // Works for the burst only; the fountain has no child called Trail, and neither lookup is
        // checked for null.
        return *effect.GetObject().FindChild("Trail")->GetComponent<ParticleSystem>();
    }

    TestWorld app;
    TemporaryFolder folder;
    TypeRegistry types;
    // Built from the folder and the registry, so it is declared after both. Members are destroyed
    // in reverse order, so the templates and the pool go before the content.
    Content content{folder.Get(), types};
    Pool pool;
    Template<ParticleSystem> burst;
    Template<ParticleSystem> fountain;
};

TEST_F(PooledParticles, AOneShotEffectGoesBackByItselfAndPlaysFromItsFirstParticleAtTheNextSpawn) {
    const Spawned<ParticleSystem> first = pool.Spawn(burst, {.position = Vector3(4.0F, 0.0F, 0.0F)});
    ParticleSystem& effect = *first.Get();
    Trail(effect).Play();
    app.Frames(6);
    EXPECT_EQ(effect.GetParticleCount(), 6U);
    EXPECT_GT(Trail(effect).GetParticleCount(), 0U);
    // Dirties the live instance, so that the next spawn has to restore the template's 1.5.
    effect.GetTransform().SetLocalScale(Vector3(4.0F));

    // The burst's particles live 0.5 s and its duration is 0.5 s, so 1.2 s outlasts both.
    app.RunFor(1.2);
    EXPECT_FALSE(first) << "back in the pool once its last particle died";
    EXPECT_FALSE(effect.GetObject().IsActiveSelf());
    EXPECT_EQ(pool.CountIdle(burst), 1U);
    EXPECT_EQ(effect.GetObject().GetComponent<ReturnsToPool>()->returns, 1);
    EXPECT_EQ(effect.GetParticleCount(), 0U);
    EXPECT_EQ(Trail(effect).GetParticleCount(), 0U) << "nothing lives on in the pool";

    const Spawned<ParticleSystem> second = pool.Spawn(burst, {.position = Vector3(-4.0F, 0.0F, 0.0F)});
    ASSERT_EQ(second.Get(), &effect) << "the same instance";
    EXPECT_EQ(effect.GetTransform().GetLocalScale(), Vector3(1.5F));
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(effect.GetTime(), 0.0F);
    EXPECT_FALSE(Trail(effect).IsPlaying()) << "as a new instance, the trail waits to be asked";
    app.Frames();
    ASSERT_EQ(effect.GetParticleCount(), 6U) << "the burst at the start fires again";
    for (const ParticleSystem::Particle& particle : effect.GetParticles()) {
        // At speed 2 and scale 1.5 a particle covers about 0.05 in a sixtieth of a second, well
        // within 0.5. One left over from the first spawn at x = 4 would be about 8 away.
        EXPECT_LT(glm::distance(effect.ToWorld(particle.position), Vector3(-4.0F, 0.0F, 0.0F)), 0.5F);
    }
    app.RunFor(1.2);
    EXPECT_FALSE(second);
    EXPECT_EQ(effect.GetObject().GetComponent<ReturnsToPool>()->returns, 2);
}

TEST_F(PooledParticles, ADespawnEndsAnEffectAtOnceAndAStaleHandleCannotStopTheNextUsersEffect) {
    const Spawned<ParticleSystem> mine = pool.Spawn(fountain);
    ParticleSystem& effect = *mine.Get();
    app.Frames(30);
    ASSERT_GT(effect.GetParticleCount(), 10U);
    EXPECT_TRUE(pool.Despawn(mine));
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.GetParticleCount(), 0U);
    // A despawn from outside ends the playing without raising Stopped, so Return never runs.
    EXPECT_EQ(effect.GetObject().GetComponent<ReturnsToPool>()->returns, 0) << "no stop action";

    const Spawned<ParticleSystem> theirs = pool.Spawn(fountain);
    ASSERT_EQ(theirs.Get(), &effect);
    // The instance is alive and playing for its new user, yet access through the old handle throws
    // instead of reaching it.
    EXPECT_THROW(mine->Stop(), StaleReferenceError);
    EXPECT_FALSE(pool.Despawn(mine));
    EXPECT_FALSE(mine);
    app.Frames(30);
    EXPECT_TRUE(theirs);
    EXPECT_TRUE(effect.IsEmitting());
    // Thirty frames are half a second, and 30 particles a second make 15. Particles kept from the
    // first spawn would push the count toward 30.
    EXPECT_NEAR(static_cast<float>(effect.GetParticleCount()), 15.0F, 1.0F) << "from the start of its own spawn";

    // Stopped, it goes back by itself once its particles have died; despawning it after that is a second despawn.
    theirs->Stop();
    // Longer than the 3 s lifetime, so even a particle born just before the stop has died.
    app.RunFor(3.1);
    EXPECT_FALSE(theirs);
    // Spawned before the stale despawn below, so that a handle wrongly accepted there would have a
    // playing effect to end.
    const Spawned<ParticleSystem> next = pool.Spawn(fountain);
    EXPECT_FALSE(pool.Despawn(theirs));
    app.Frames();
    EXPECT_TRUE(next);
    EXPECT_TRUE(next->IsEmitting());
}

TEST_F(PooledParticles, EffectsDestroyedWhileOutAndEffectsOfNoPoolAreHarmless) {
    // One effect ends itself by destruction, another is destroyed with the level it was spawned under.
    Object& level = CreateObject("Level");
    const Spawned<ParticleSystem> selfDestroyed = pool.Spawn(burst);
    selfDestroyed->stopAction = ParticleStopAction::Destroy;
    const Spawned<ParticleSystem> underLevel = pool.Spawn(fountain, {.parent = &level});
    // The handle goes dead on a return to the pool as well, so only a reference to the object
    // itself can tell destruction from a return.
    const Ref<Object> destroyedInstance(selfDestroyed->GetObject());
    app.Frames(3);
    Destroy(level);
    app.RunFor(1.2);
    EXPECT_FALSE(destroyedInstance);
    EXPECT_FALSE(selfDestroyed);
    EXPECT_FALSE(underLevel);
    EXPECT_FALSE(pool.Despawn(underLevel));
    EXPECT_EQ(pool.CountIdle(burst), 0U);
    EXPECT_EQ(pool.CountIdle(fountain), 0U);

    const Spawned<ParticleSystem> fresh = pool.Spawn(burst);
    EXPECT_TRUE(fresh->GetObject().IsActive());
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_EQ(fresh->stopAction, ParticleStopAction::Callback) << "a new instance, not the destroyed one";

    // Made without the pool, an effect has no pool to go back to when it is done, so it goes.
    const Ref<Object> loose(burst.Instantiate().GetObject());
    app.RunFor(1.2);
    EXPECT_FALSE(loose);
    EXPECT_FALSE(fresh);
    // Only the fresh one was kept; the loose one ran the same Return but added nothing to the
    // pool.
    EXPECT_EQ(pool.CountIdle(burst), 1U);
}

TEST_F(PooledParticles, ClearingThePoolsWhileEffectsPlayLetsThemPlayOutAndThenGo) {
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "Clear()" : "Clear(template)");
        const Spawned<ParticleSystem> playing = pool.Spawn(burst);
        const Spawned<ParticleSystem> done = pool.Spawn(burst);
        // Taken before the despawn, since the handle can no longer be followed after it.
        const Ref<Object> idle(done->GetObject());
        pool.Despawn(done);
        app.Frames(3);
        if (all) {
            pool.Clear();
        } else {
            pool.Clear(burst);
        }
        const Ref<Object> running(playing->GetObject());
        app.Frames(3);
        EXPECT_FALSE(idle);
        ASSERT_TRUE(playing);
        EXPECT_TRUE(playing->IsPlaying());
        // Six frames are about 0.1 s, so all six particles, with 0.5 s to live, must still be
        // there.
        EXPECT_EQ(playing->GetParticleCount(), 6U);

        app.RunFor(1.2);
        EXPECT_FALSE(running) << "done after the clear, so not kept";
        EXPECT_EQ(pool.CountIdle(burst), 0U);
        const Spawned<ParticleSystem> next = pool.Spawn(burst);
        app.Frames();
        EXPECT_EQ(next->GetParticleCount(), 6U);
        pool.Despawn(next);
        // Leaves nothing idle for the second round, which tries the other form of Clear.
        pool.Clear();
    }
}

}  // namespace
}  // namespace Engine::Testing
