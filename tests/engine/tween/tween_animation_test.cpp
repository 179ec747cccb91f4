/*
 * Plays tweens described by component fields and checks the transform they move, since position,
 * scale and rotation are where the result shows. A component's fields are filled in first, and the
 * first frames that run then start it unless autoPlay is off. Restart, the pooling calls and
 * PlayById start it again later. Expected values follow from elapsed time over duration with a
 * linear ease, so field values and run times must be changed together.
 */
#include "engine/tween/tween_animation.h"

#include "engine/scene/world.h"
#include "tween_fixture.h"

namespace Engine {
namespace {

using TweenAnimations = Testing::TweenTest;

TEST_F(TweenAnimations, ATemplateCarriesItsTweenAndTheInstancePlaysItWhenItStarts) {
    // The template stays alive to the end of the test, so the final count of zero also shows that
    // it holds no live tween of its own.
    const std::unique_ptr<Object> prototype = app.world.CreateTemplateObject("Bobbing");
    TweenAnimation& authored = prototype->AddComponent<TweenAnimation>();
    authored.animates = TweenAnimation::Property::LocalPosition;
    authored.endValue = {0.0F, 2.0F, 0.0F};
    authored.relative = true;
    authored.duration = 0.5F;
    authored.ease = Ease::Linear;
    authored.loops = 2;
    authored.loopType = LoopType::Yoyo;

    Object& instance = Instantiate(*prototype, {.position = Vector3(1.0F, 0.0F, 0.0F)});
    TweenAnimation& animation = *instance.GetComponent<TweenAnimation>();
    // Half of the 0.5 s run gives half of the relative 2, so y is 1 while x keeps the instance's
    // own 1.
    app.RunFor(0.25);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {1.0F, 1.0F, 0.0F}, 1e-3F);
    // Two yoyo runs last 1 s and 1.25 s have now passed, so the object is back exactly where it
    // began.
    app.RunFor(1.0);
    EXPECT_EQ(instance.GetTransform().GetPosition(), Vector3(1.0F, 0.0F, 0.0F));
    EXPECT_TRUE(animation.GetTween().IsAlive()) << "it stays, to be played again";

    animation.Restart();
    app.RunFor(0.25);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {1.0F, 1.0F, 0.0F}, 1e-3F);
    Destroy(instance);
    app.Frames(2);
    EXPECT_EQ(tweens.CountAlive(), 0U);
}

TEST_F(TweenAnimations, APoolSpawnPlaysItAfreshFromTheNewPlaceAndADespawnStopsItWhereItIs) {
    Object& instance = CreateObject("Bobbing");
    TweenAnimation& animation = instance.AddComponent<TweenAnimation>();
    animation.animates = TweenAnimation::Property::LocalPosition;
    animation.endValue = {0.0F, 2.0F, 0.0F};
    animation.relative = true;
    animation.duration = 0.5F;
    animation.ease = Ease::Linear;
    app.RunFor(0.25);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {0.0F, 1.0F, 0.0F}, 1e-3F);

    // The test calls the pooling interface itself, in the order a despawn and a spawn would, with
    // no pool involved.
    IPooled& pooled = animation;
    pooled.OnDespawned();
    instance.SetActive(false);
    app.RunFor(0.5);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {0.0F, 1.0F, 0.0F}, 1e-3F);

    // Placed elsewhere by the next spawn, it rises from there.
    instance.GetTransform().SetPosition({5.0F, 0.0F, 0.0F});
    // The move to x = 5 comes before OnSpawned, because the relative end is measured from where
    // the object then stands: (5, 0, 0) leads to (5, 2, 0).
    instance.SetActive(true);
    pooled.OnSpawned();
    app.RunFor(0.25);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {5.0F, 1.0F, 0.0F}, 1e-3F);
    app.RunFor(0.5);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {5.0F, 2.0F, 0.0F}, 1e-3F);

    // OnSpawned reads autoPlay afresh, so switching it off now also drops the tween left from the
    // previous spawn.
    animation.autoPlay = false;
    pooled.OnSpawned();
    app.RunFor(0.5);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {5.0F, 2.0F, 0.0F}, 1e-3F);
    EXPECT_FALSE(animation.GetTween().IsAlive()) << "one that waits to be asked waits again";
}

TEST_F(TweenAnimations, PlayByIdCalledByNamePlaysOnlyTheAnimationsWithThatId) {
    Object& panel = CreateObject("Panel");
    TweenAnimation& grow = panel.AddComponent<TweenAnimation>();
    grow.animates = TweenAnimation::Property::Scale;
    grow.endValue = Vector3(2.0F);
    grow.duration = 0.1F;
    grow.id = "show";
    grow.autoPlay = false;
    TweenAnimation& spin = panel.AddComponent<TweenAnimation>();
    spin.animates = TweenAnimation::Property::Turn;
    spin.endValue = {0.0F, 90.0F, 0.0F};
    spin.id = "spin";
    spin.autoPlay = false;
    app.Frames();

    void* address = &grow;
    const MethodInfo* playById = TypeOf<TweenAnimation>().FindMethod("PlayById", address);
    ASSERT_NE(playById, nullptr);
    // The call goes to grow alone; spin sits on the same object and must stay still because its id
    // differs.
    playById->Invoke(address, std::string("show"));
    app.RunFor(0.2);
    EXPECT_EQ(panel.GetTransform().GetLocalScale(), Vector3(2.0F));
    EXPECT_EQ(panel.GetTransform().GetLocalRotation(), QuaternionIdentity());
    EXPECT_FALSE(spin.GetTween().IsAlive());

    spin.Play();
    app.Frames(3);
    spin.Kill();
    const Quaternion stopped = panel.GetTransform().GetLocalRotation();
    app.Frames(3);
    EXPECT_EQ(panel.GetTransform().GetLocalRotation(), stopped);
    // Without this check the comparison above would also pass if spin had not turned at all.
    EXPECT_NE(stopped, QuaternionIdentity());
}

}  // namespace
}  // namespace Engine
