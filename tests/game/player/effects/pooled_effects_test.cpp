/*
 * Spawns effect templates from a pool, steps the world at 60 frames a second and watches when an
 * instance comes back for reuse. The templates are JSON files in a temporary folder, so a file has
 * to be written before its key is loaded. The tests follow an effect through its Spawned handle
 * and the pool through CountIdle, which together tell playing, idle and gone apart.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/particles/particle_types.h"
#include "engine/particles/particles.h"
#include "engine/scene/type_registry.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/effects/effect_types.h"
#include "game/player/effects/particle_commands.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The pool with a puff that plays once for 0.2 s, at 60 frames a second.
class PooledEffects : public ::testing::Test {
protected:
    // The body runs after the members are built, so the component types are registered after
    // content is constructed but before a test loads its first template.
    PooledEffects() {
        Engine::AddParticleTypes(types);
        AddEffectTypes(types);
        Engine::Particles::Attach(app.loop);
    }

    static DespawnParticles& Only(const Engine::Spawned<DespawnParticles>& spawned) { return *spawned.Get(); }
    Engine::Template<DespawnParticles> Puff() const {
        return Engine::Resources::LoadTemplate<DespawnParticles>("Fx/Puff");
    }

    bool WriteTemplates() const {
        // The particles die at 0.2 s, frame 12, while the duration ends at 0.1 s, frame 6. A puff
        // still out after 10 frames is therefore waiting for its particles, not for its duration.
        Engine::WriteFile(folder / "Fx/Puff.json", R"({"name": "Puff", "components": [
            {"type": "ParticleSystem", "duration": 0.1, "looping": false, "rateOverTime": 0, "startLifetime": 0.2,
             "bursts": [{"time": 0, "count": 3}]},
            {"type": "DespawnParticles"}]})");
        return true;
    }

    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    Engine::Testing::TestWorld app;
    Engine::Pool pool;
    // Members are initialised in declaration order, so this puts Puff.json on disk once folder
    // exists and before content is built.
    const bool written = WriteTemplates();
    const Engine::Content content{folder.Get(), types};
};

TEST_F(PooledEffects, AnEffectReturnsToItsPoolWhenItHasPlayedAndTheNextSpawnReusesIt) {
    const Engine::Spawned<DespawnParticles> first = pool.Spawn(Puff(), {.position = Vector3(1.0F, 0.0F, 0.0F)});
    DespawnParticles& puff = Only(first);
    ASSERT_TRUE(puff.GetParticles());
    EXPECT_TRUE(puff.GetParticles()->IsPlaying());
    app.Frames(10);
    EXPECT_TRUE(first.IsOut()) << "its particles live 0.2 s";
    app.Frames(10);
    EXPECT_FALSE(first.IsOut());
    EXPECT_FALSE(puff.GetObject().IsActiveSelf());
    EXPECT_EQ(pool.CountIdle(Puff()), 1U);

    const Engine::Spawned<DespawnParticles> second = pool.Spawn(Puff());
    EXPECT_EQ(second.Get(), &puff);
    EXPECT_TRUE(puff.GetParticles()->IsPlaying()) << "and plays afresh";
    puff.ForceDespawn();
    EXPECT_FALSE(second.IsOut()) << "forced back at once";
}

TEST_F(PooledEffects, ALoopingEffectReturnsOnceStoppedAndTheCommandClearsThePools) {
    Engine::WriteFile(folder / "Fx/Glow.json", R"({"name": "Glow", "components": [
        {"type": "ParticleSystem", "duration": 0.2, "looping": true, "rateOverTime": 30, "startLifetime": 0.1},
        {"type": "DespawnParticles"}]})");
    const auto glow = Engine::Resources::LoadTemplate<DespawnParticles>("Fx/Glow");
    const Engine::Spawned<DespawnParticles> spawned = pool.Spawn(glow);
    app.Frames(60);
    EXPECT_TRUE(spawned.IsOut());
    // The second of play before this is five turns of the 0.2 s loop. A particle lives 0.1 s, or 6
    // frames, so ten frames after the stop none is left.
    spawned->Stop();
    app.Frames(10);
    EXPECT_FALSE(spawned.IsOut());
    // This puff is still out when the next is spawned, so the pool has to make two instances, and
    // both are idle 20 frames later.
    pool.Spawn(Puff());
    const Engine::Spawned<DespawnParticles> running = pool.Spawn(Puff());
    app.Frames(20);
    // Takes the one idle glow out again. The last count of idle glows would be 1 if this one went
    // back to its pool when forced to despawn.
    const Engine::Spawned<DespawnParticles> stillOut = pool.Spawn(glow);
    ASSERT_EQ(pool.CountIdle(Puff()), 2U);

    DespawnParticlesCommand command;
    EXPECT_TRUE(command.Execute().IsSucceeded());
    EXPECT_EQ(pool.CountIdle(Puff()), 0U);
    EXPECT_EQ(pool.CountIdle(glow), 0U);
    EXPECT_TRUE(stillOut.IsOut()) << "an effect that is out plays on";
    stillOut->ForceDespawn();
    EXPECT_EQ(pool.CountIdle(glow), 0U) << "and goes when it is done, not back to a pool";
    EXPECT_FALSE(running.IsOut());
}

TEST_F(PooledEffects, AnEffectWithoutAParticleSystemIsRefusedWithItsName) {
    Engine::WriteFile(folder / "Fx/Empty.json", R"({"name": "Empty", "components": [{"type": "DespawnParticles"}]})");
    pool.Spawn(Engine::Resources::LoadTemplate<DespawnParticles>("Fx/Empty"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "The pooled effect 'Empty' has no ParticleSystem"));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
