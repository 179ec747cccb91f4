/*
 * Tests a Pool that hands out instances of a template and takes them back for reuse. The Sparks
 * component counts its own creations, spawns and despawns, which tells a reused instance from a
 * new one. Each spawn returns a numbered handle that stays valid only for that spawn, even when
 * the same instance goes out again. Destruction is carried out by frames, so the tests run
 * app.Frames() before they look for objects that should be gone.
 */
#include "engine/assets/pool.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/resources.h"

namespace Engine::Testing {
namespace {

/// Counts what it hears, as an effect that replays at every spawn would.
class Sparks final : public Component, public IPooled {
public:
    static void Describe(TypeBuilder<Sparks>& type) { type.Field("count", &Sparks::count); }

    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }

    int count = 0;
    // Stays at 1 however often the instance is reused, while spawned and despawned go on counting.
    int created = 0;
    int spawned = 0;
    int despawned = 0;

private:
    void Created() override { ++created; }
};

class Pools : public ContentTest {
protected:
    Pools() {
        // The type must be registered before the template below is loaded, since the file names
        // it.
        types.Add<Sparks>();
        // Scale and position differ from the usual defaults, so a reset to the template's values
        // can be told from a reset to one and zero. The inactive child shows whether callbacks
        // reach components that are not active.
        Write("Effects/Sparks.json", R"({"scale": 2, "position": [0, 1, 0], "components": [{"type": "Sparks"}],
            "children": [{"name": "Glow", "active": false, "components": [{"type": "Sparks", "count": 7}]}]})");
        sparks = Resources::LoadTemplate<Sparks>("Effects/Sparks");
    }

    // Expects an instance of the template above, because neither the child nor its component is
    // checked for null.
    static const Sparks& Glow(const Sparks& effect) {
        return *effect.GetObject().FindChild("Glow")->GetComponent<Sparks>();
    }

    Pool pool;
    Template<Sparks> sparks;
};

TEST_F(Pools, SpawnsReuseIdleInstancesAndResetTheirScaleActivateAndReplayThem) {
    // Constructing the fixture's pool was enough to make it the current one.
    EXPECT_EQ(&Pool::Current(), &pool);
    Object& level = CreateObject("Level");
    level.GetTransform().SetPosition(Vector3(10.0F, 0.0F, 0.0F));
    // The given position replaces the template's own (0, 1, 0).
    const Spawned<Sparks> first = pool.Spawn(sparks, {.position = Vector3(3.0F, 0.0F, 0.0F)});
    Sparks& effect = *first.Get();
    Object& instance = effect.GetObject();
    EXPECT_EQ(instance.GetScene(), &app.world.GetActiveScene());
    EXPECT_TRUE(instance.IsActive());
    EXPECT_EQ(instance.GetTransform().GetPosition(), Vector3(3.0F, 0.0F, 0.0F));
    EXPECT_EQ(effect.spawned, 1);
    EXPECT_EQ(Glow(effect).spawned, 1) << "an inactive child replays too";

    // Scale and rotation are disturbed on purpose, so that the next spawn has something to reset.
    instance.GetTransform().SetLocalScale(Vector3(5.0F));
    instance.GetTransform().SetLocalRotation(Euler(Vector3(0.0F, 45.0F, 0.0F)));
    EXPECT_TRUE(pool.Despawn(first));
    EXPECT_FALSE(instance.IsActiveSelf());
    // An idle instance waits, inactive, in the persistent scene and not in the scene where it was
    // used.
    EXPECT_EQ(instance.GetScene(), &app.world.GetPersistentScene());
    EXPECT_EQ(effect.despawned, 1);
    EXPECT_EQ(pool.CountIdle(sparks), 1U);

    // No position is given, so the template's (0, 1, 0) applies relative to the parent. As level
    // stands at x = 10, a world position would show up as a different local one.
    const Spawned<Sparks> second = pool.Spawn(sparks, {.parent = &level});
    EXPECT_EQ(second.Get(), &effect) << "the idle instance is reused";
    EXPECT_EQ(instance.GetParent(), &level);
    EXPECT_TRUE(instance.IsActive());
    EXPECT_EQ(instance.GetTransform().GetLocalScale(), Vector3(2.0F));
    EXPECT_EQ(instance.GetTransform().GetLocalPosition(), Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_NEAR(instance.GetTransform().GetLocalEulerAngles().y, 0.0F, 1e-4F);
    EXPECT_EQ(effect.spawned, 2);
    EXPECT_EQ(effect.created, 1);
    EXPECT_EQ(pool.CountIdle(sparks), 0U);

    const Spawned<Sparks> third = pool.Spawn(sparks);
    EXPECT_NE(third.Get(), &effect) << "a new instance while the other is out";
    // Numbers grow with every spawn and across instances, so they identify a spawn and not an
    // object.
    EXPECT_GT(third.GetNumber(), second.GetNumber());
    // The third instance is still out, which leaves this one as the only idle candidate for the
    // next spawn.
    pool.Despawn(second);
    const Spawned<Sparks> fourth = pool.Spawn(sparks);
    EXPECT_EQ(fourth.Get(), &effect);
    EXPECT_EQ(instance.GetParent(), nullptr);
    EXPECT_EQ(instance.GetScene(), &app.world.GetActiveScene()) << "without a parent it joins the active scene";
}

TEST_F(Pools, AStaleHandleCannotStopTheNextSpawnAndASecondDespawnDoesNothing) {
    const Spawned<Sparks> mine = pool.Spawn(sparks);
    const Sparks& effect = *mine.Get();
    Object& instance = effect.GetObject();
    EXPECT_TRUE(pool.Despawn(mine));
    EXPECT_FALSE(pool.Despawn(mine));
    EXPECT_FALSE(pool.Despawn(instance)) << "idle already";
    EXPECT_EQ(effect.despawned, 1);

    // Only one instance is idle, so it must be the one handed out again. This sets up an old and a
    // new handle to the same object.
    const Spawned<Sparks> theirs = pool.Spawn(sparks);
    ASSERT_EQ(&theirs->GetObject(), &instance);
    EXPECT_FALSE(mine) << "the same instance, but not the same spawn";
    EXPECT_EQ(mine.Get(), nullptr);
    // Access through the arrow throws on a stale handle, whereas Get gives null and the boolean
    // test gives false.
    EXPECT_THROW((void)mine->count, StaleReferenceError);
    EXPECT_FALSE(pool.Despawn(mine));
    EXPECT_TRUE(instance.IsActive());
    EXPECT_TRUE(theirs.IsOut());

    // Despawning by object ends whichever spawn is current, so the handle held in theirs goes
    // stale as well.
    EXPECT_TRUE(pool.Despawn(instance)) << "an effect that ends itself needs no handle";
    EXPECT_FALSE(theirs);
    EXPECT_EQ(theirs.Get(), nullptr);
    EXPECT_FALSE(pool.Despawn(Spawned<Sparks>()));
}

TEST_F(Pools, InstancesDestroyedWhileOutAndObjectsOfNoPoolAreHarmless) {
    Object& level = CreateObject("Level");
    const Spawned<Sparks> underLevel = pool.Spawn(sparks, {.parent = &level});
    const Spawned<Sparks> destroyed = pool.Spawn(sparks);
    const Spawned<Sparks> idle = pool.Spawn(sparks);
    const Ref<Object> idleInstance(idle->GetObject());
    pool.Despawn(idle);
    // The first instance goes down with its parent and the second is destroyed directly, neither
    // of them through the pool.
    Destroy(level);
    Destroy(destroyed->GetObject());
    app.Frames();
    EXPECT_FALSE(underLevel);
    EXPECT_FALSE(pool.Despawn(underLevel));
    EXPECT_FALSE(pool.Despawn(destroyed));
    const Spawned<Sparks> next = pool.Spawn(sparks);
    EXPECT_EQ(&next->GetObject(), idleInstance.Get()) << "the destroyed ones are not handed out";
    // The single idle instance has just been taken, so this one is newly made.
    const Spawned<Sparks> another = pool.Spawn(sparks);
    EXPECT_TRUE(another->GetObject().IsActive());
    EXPECT_EQ(another->created, 1);

    const Ref<Object> loose(CreateObject("Loose"));
    // The result is false because no pool owns the object, yet the object is still destroyed in
    // the next frame.
    EXPECT_FALSE(pool.Despawn(*loose));
    app.Frames();
    EXPECT_FALSE(loose) << "an object of no pool has nowhere to go";
    // The root of a template is refused too. The cast is needed because GetRoot gives a const
    // object.
    EXPECT_FALSE(pool.Despawn(const_cast<Object&>(sparks.GetRoot())));
    EXPECT_TRUE(idleInstance);
}

TEST_F(Pools, ClearingWhileEffectsRunLetsThemFinishAndMakesNewOnes) {
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "Clear()" : "Clear(template)");
        const Spawned<Sparks> running = pool.Spawn(sparks);
        const Spawned<Sparks> done = pool.Spawn(sparks);
        const Ref<Object> idle(done->GetObject());
        pool.Despawn(done);
        if (all) {
            pool.Clear();
        } else {
            pool.Clear(sparks);
        }
        // Only idle instances are dropped at once. The running one stays out and its handle stays
        // valid.
        EXPECT_EQ(pool.CountIdle(sparks), 0U);
        EXPECT_TRUE(running);
        EXPECT_TRUE(running->GetObject().IsActive());
        const Sparks& effect = *running.Get();
        // The count is compared with its earlier value because the second pass reuses the instance
        // that the first pass left idle. That one already stands at 1 and goes to 2, while in the
        // first pass it goes from 0 to 1.
        const int despawned = effect.despawned;
        const Ref<Object> finished(effect.GetObject());
        EXPECT_TRUE(pool.Despawn(running));
        // The component can still be read here, since the object is destroyed only by the frame
        // that follows.
        EXPECT_EQ(effect.despawned, despawned + 1);
        app.Frames();
        EXPECT_FALSE(idle);
        EXPECT_FALSE(finished) << "despawned after the clear, so not kept";
        EXPECT_EQ(pool.CountIdle(sparks), 0U);
        const Spawned<Sparks> fresh = pool.Spawn(sparks);
        EXPECT_EQ(fresh->created, 1);
        pool.Despawn(fresh);
    }
}

}  // namespace
}  // namespace Engine::Testing
