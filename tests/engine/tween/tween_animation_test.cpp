#include "engine/tween/tween_animation.h"

#include "engine/scene/world.h"
#include "tween_fixture.h"

namespace Engine {
namespace {

using TweenAnimations = Testing::TweenTest;

TEST_F(TweenAnimations, ATemplateCarriesItsTweenAndTheInstancePlaysItWhenItStarts) {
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
    app.RunFor(0.25);
    Testing::ExpectNear(instance.GetTransform().GetPosition(), {1.0F, 1.0F, 0.0F}, 1e-3F);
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
    EXPECT_NE(stopped, QuaternionIdentity());
}

}  // namespace
}  // namespace Engine
