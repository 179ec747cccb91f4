/*
 * Tests key sampling and the animator: transitions, cross-fades, speed, events, disabling and
 * pooling. The fixture holds a graph and a small object tree; its tests fill in the layer's states
 * first and then call Make, which hands the graph to a new Animator. Time moves either through the
 * world's frames, with Frames and RunFor, or through Advance where exact seconds matter. Results
 * are read from the arm bone's x, from the state queries and from the calls that clip events leave
 * in Receiver.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

/// Writes down the animation events that reach it, with their arguments.
class Receiver final : public Component {
public:
    // Clip events carry a method name such as "Count"; these entries tie the names to the private
    // methods, one each for no argument, an integer and a string.
    static void Describe(TypeBuilder<Receiver>& type) {
        type.Method("Hit", &Receiver::Hit).Method("Count", &Receiver::Count).Method("Say", &Receiver::Say);
    }
    std::vector<std::string> calls;

private:
    void Hit() { calls.emplace_back("Hit"); }
    void Count(int value) { calls.push_back(Format("Count {0}", value)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
};

/// A clip that moves the bone "Arm" along x from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> Slide(std::string name, float from, float to, float length = 1.0F,
                                     bool looping = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->looping = looping;
    BoneTrack track;
    track.bone = "Arm";
    // Two keys make x linear in time: Slide("Strike", 0, 10) has the arm at 5 after half a second.
    // Equal ends hold the bone still, as in Idle.
    track.translation.times = {0.0F, length};
    track.translation.values = {{from, 0.0F, 0.0F}, {to, 0.0F, 0.0F}};
    clip->bones.push_back(std::move(track));
    return clip;
}

// The state's name comes first and the clip's second; they may differ, as where Strike and Strike2
// both play the clip "Strike".
AnimatorState State(std::string name, std::string clip, std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.transitions = std::move(transitions);
    return state;
}

// With no conditions the transition waits only for what the caller sets afterwards, such as an
// exit time. The default duration of 0 switches at once, without a blend.
AnimatorTransition To(std::string state, std::vector<TransitionCondition> conditions, float duration = 0.0F) {
    AnimatorTransition transition;
    transition.to = std::move(state);
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    return transition;
}

/// A character whose animator plays "Idle" (x stays 0, looping) and whose arm bone lies one level down.
class Animators : public ::testing::Test {
protected:
    Animators() {
        Animator::Attach(app.loop, app.GetClock());
        graph->parameters = {{"Speed", ParameterKind::Float, 0.0F, false},
                             {"Armed", ParameterKind::Bool, 0.0F, false},
                             {"Attack", ParameterKind::Trigger, 0.0F, false},
                             {"Rate", ParameterKind::Float, 1.0F, false}};
        graph->AddClip(Slide("Idle", 0.0F, 0.0F, 1.0F, true));
        // Some tests add a "Strike" of their own with events; they rely on the later clip of a
        // name taking the place of this one.
        graph->AddClip(Slide("Strike", 0.0F, 10.0F));
        graph->layers.emplace_back();
    }

    AnimatorLayer& Layer() { return graph->layers.front(); }

    /// Makes the character once the graph is complete.
    Animator& Make() {
        receiver = &character.AddComponent<Receiver>();
        animator = &character.AddComponent<Animator>();
        // The graph stays shared with the fixture: the transition test replaces a state's
        // transitions after this call and expects the animator to follow them.
        animator->graph = graph;
        return *animator;
    }

    float ArmX() const { return arm.GetTransform().GetLocalPosition().x; }

    // Members are built in this order and destroyed in reverse, so the world exists before
    // CreateObject makes the objects and outlives them as a member.
    TestWorld app;
    std::shared_ptr<AnimatorGraph> graph = std::make_shared<AnimatorGraph>();
    Object& character = CreateObject("Imp");
    Object& arm = CreateObject("Arm", &CreateObject("Body", &character));
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimationKeys, SampleLinearStepAndTheShortestTurn) {
    Keys<float> linear{{0.0F, 1.0F, 3.0F}, {0.0F, 10.0F, 30.0F}, Interpolation::Linear};
    Keys<float> step{{0.0F, 1.0F, 3.0F}, {0.0F, 10.0F, 30.0F}, Interpolation::Step};
    struct Case {
        float time, linear, step;
    };
    // Times outside the keys hold the end values. At 2.0, halfway between the keys at 1 and 3,
    // linear gives 10 + 0.5 * 20 = 20, while step keeps the 10 of the key already passed.
    for (const Case c : {Case{-1.0F, 0.0F, 0.0F}, Case{0.5F, 5.0F, 0.0F}, Case{2.0F, 20.0F, 10.0F},
                         Case{3.0F, 30.0F, 30.0F}, Case{9.0F, 30.0F, 30.0F}}) {
        EXPECT_FLOAT_EQ(linear.Sample(c.time), c.linear) << c.time;
        EXPECT_FLOAT_EQ(step.Sample(c.time), c.step) << c.time;
    }
    // 350 degrees and 10 degrees about y meet at 0, not at 180.
    Keys<Quaternion> turn{{0.0F, 1.0F}, {Euler({0.0F, 350.0F, 0.0F}), Euler({0.0F, 10.0F, 0.0F})}};
    EXPECT_NEAR(Angle(turn.Sample(0.5F), QuaternionIdentity()), 0.0F, 0.1F);
}

TEST_F(Animators, TransitionsTestFloatsBoolsAndTriggers) {
    struct Case {
        const char* name;
        TransitionCondition condition;
        std::function<void(Animator&)> set;
    };
    const Case cases[] = {
        {"float", {"Speed", ConditionMode::Greater, 0.5F}, [](Animator& a) { a.SetFloat("Speed", 0.7F); }},
        {"bool", {"Armed", ConditionMode::If, 0.0F}, [](Animator& a) { a.SetBool(AnimatorHash("Armed"), true); }},
        {"trigger", {"Attack", ConditionMode::If, 0.0F}, [](Animator& a) { a.SetTrigger("Attack"); }},
    };
    Layer().states = {State("Idle", "Idle"), State("Strike", "Strike")};
    Animator& subject = Make();
    for (const Case& c : cases) {
        // Idle has one transition at a time, so each condition is shown to be enough by itself.
        Layer().states[0].transitions = {To("Strike", {c.condition})};
        subject.Play("Idle");
        // Frames without the parameter set show that the condition, not the passing of time, holds
        // the state back.
        app.Frames(3);
        EXPECT_EQ(subject.GetCurrentStateName(), "Idle") << c.name;
        c.set(subject);
        app.Frames(1);
        EXPECT_EQ(subject.GetCurrentStateHash(), AnimatorHash("Strike")) << c.name;
        // The full path puts the layer's name before the state's. The fixture never names its
        // layer, so "Base Layer" is the default.
        EXPECT_EQ(subject.GetCurrentStateFullPathHash(), AnimatorHash("Base Layer.Strike")) << c.name;
        // The float and the bool keep their values and must be cleared for the next case; the
        // trigger was used up by its transition.
        subject.SetFloat("Speed", 0.0F);
        subject.SetBool("Armed", false);
    }
}

TEST_F(Animators, ATriggerStaysLatchedUntilATransitionTakesItOrItIsReset) {
    // Strike may only go on to the second strike after its end, so a trigger set early waits for it.
    AnimatorTransition combo = To("Strike2", {{"Attack", ConditionMode::If, 0.0F}});
    // The condition and the exit time must both hold: an exit time of 1 is the end of the
    // one-second clip.
    combo.hasExitTime = true;
    combo.exitTime = 1.0F;
    Layer().states = {State("Strike", "Strike", {combo}), State("Strike2", "Strike", {combo})};
    Animator& subject = Make();

    app.Frames(6);
    subject.SetTrigger("Attack");
    // Six frames and half a second still fall short of the clip's end, so the trigger has to wait;
    // the next half second crosses it.
    app.RunFor(0.5);
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike");
    EXPECT_TRUE(subject.GetBool("Attack")) << "latched while the transition waits";
    app.RunFor(0.5);
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike2");
    EXPECT_FALSE(subject.GetBool("Attack")) << "consumed by the transition";
    app.RunFor(1.1);
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike2") << "one trigger, one transition";

    subject.SetTrigger("Attack");
    subject.ResetTrigger("Attack");
    subject.Play("Strike");
    // This runs past the exit time at 1.0, where the state would go on to Strike2 if the reset had
    // left the trigger set.
    app.RunFor(1.2);
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike");
}

TEST_F(Animators, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    AnimatorTransition done = To("Idle", {});
    done.hasExitTime = true;
    Layer().states = {State("Strike", "Strike", {done}), State("Idle", "Idle")};
    Animator& subject = Make();

    subject.Advance(0.9F);
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike");
    EXPECT_NEAR(ArmX(), 9.0F, 1e-3F);
    // 0.9 + 0.35 = 1.25 seconds: Strike ends at 1.0, and the remaining 0.25 is already played in
    // Idle, whose clip lasts one second. Dropping the remainder would leave Idle at 0.
    subject.Advance(0.35F);
    EXPECT_EQ(subject.GetCurrentStateName(), "Idle");
    EXPECT_NEAR(subject.GetCurrentNormalizedTime(), 0.25F, 1e-3F);
    EXPECT_NEAR(ArmX(), 0.0F, 1e-3F);
}

TEST_F(Animators, ACrossFadeBlendsOverFixedSecondsWhateverTheSpeed) {
    // Idle holds x at 0 and Held holds it at 10, so the arm's x is ten times the weight of the
    // fade.
    graph->AddClip(Slide("Held", 10.0F, 10.0F, 4.0F, true));
    Layer().states = {State("Idle", "Idle"), State("Held", "Held")};
    // If the fade ran in the state's own time, this speed would end it in a third of a second. At
    // 0.25 real seconds the weight must still be 0.25, and x 2.5.
    Layer().states[1].speed = 3.0F;
    Animator& subject = Make();
    subject.Advance(0.1F);

    subject.CrossFade("Held", 1.0F);
    subject.Advance(0.25F);
    EXPECT_TRUE(subject.IsInTransition());
    EXPECT_NEAR(ArmX(), 2.5F, 1e-3F);
    subject.Advance(0.5F);
    EXPECT_NEAR(ArmX(), 7.5F, 1e-3F);
    // The total is now 1.25 seconds, past the one-second fade, so Held has the full weight.
    subject.Advance(0.5F);
    EXPECT_FALSE(subject.IsInTransition());
    EXPECT_NEAR(ArmX(), 10.0F, 1e-3F);
}

TEST_F(Animators, TheSpeedParameterScalesTimeAndSpeedZeroKeepsTheLengthFinite) {
    Layer().states = {State("Strike", "Strike")};
    Layer().states[0].speed = 2.0F;
    Layer().states[0].speedParameter = "Rate";
    Animator& subject = Make();

    // The state's speed and its parameter multiply: 2.0 * 0.5 = 1, so the one-second clip lasts
    // one second.
    subject.SetFloat("Rate", 0.5F);
    EXPECT_FLOAT_EQ(subject.GetCurrentStateLength(), 1.0F);
    subject.Advance(0.25F);
    EXPECT_NEAR(subject.GetCurrentNormalizedTime(), 0.25F, 1e-5F);
    // The animator's own speed multiplies on top: 0.25 seconds at double speed add 0.5 to the 0.25
    // already played.
    subject.SetSpeed(2.0F);
    subject.Advance(0.25F);
    EXPECT_NEAR(subject.GetCurrentNormalizedTime(), 0.75F, 1e-5F);

    subject.SetFloat("Rate", 0.0F);
    EXPECT_FLOAT_EQ(subject.GetCurrentStateLength(), 1.0F) << "the clip's own length, not infinity";
    // A product of 0 stops the state, so even five seconds add nothing to the 0.75.
    subject.Advance(5.0F);
    EXPECT_NEAR(subject.GetCurrentNormalizedTime(), 0.75F, 1e-5F);
}

TEST_F(Animators, ALongFrameFiresEveryEventItPassesInOrderAcrossLoopsAndStates) {
    auto loop = Slide("Loop", 0.0F, 0.0F, 1.0F, true);
    // The later event is added first, yet the calls are expected in order of time, not of adding.
    loop->AddEvent({0.75F, "Count", 2});
    loop->AddEvent({0.25F, "Count", 1});
    graph->AddClip(loop);
    auto strike = Slide("Strike", 0.0F, 10.0F);
    strike->AddEvent({0.5F, "Say", std::string("strike")});
    strike->AddEvent({1.0F, "Hit", {}});
    graph->AddClip(strike);
    AnimatorTransition after = To("Strike", {});
    after.hasExitTime = true;
    // An exit time of 2 lets the looping clip play twice before the transition.
    after.exitTime = 2.0F;
    Layer().states = {State("Loop", "Loop", {after}), State("Strike", "Strike")};
    Animator& subject = Make();

    // A frame of five seconds of game time (the clock caps real frames, a slow motion's catch-up need not), with no
    // graphics anywhere.
    subject.Advance(5.0F);
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Count 1", "Count 2", "Count 1", "Count 2", "Say strike", "Hit"}));
    EXPECT_EQ(subject.GetCurrentStateName(), "Strike");
    subject.Advance(5.0F);
    EXPECT_EQ(receiver->calls.size(), 6U) << "a finished clip fires nothing more";
}

TEST_F(Animators, ReplayingTheCurrentStateFiresItsEventsAgainAlsoOffScreen) {
    auto strike = Slide("Strike", 0.0F, 10.0F);
    strike->AddEvent({0.0F, "Say", std::string("start")});
    strike->AddEvent({0.5F, "Hit", {}});
    graph->AddClip(strike);
    Layer().states = {State("Strike", "Strike")};
    // A skinned mesh with nothing to draw it, inactive parts included.
    character.AddComponent<SkinnedMeshRenderer>();
    Animator& subject = Make();

    // The first run passes both events. The second lasts 0.2 seconds, so it gives "Say start" but
    // never reaches Hit at 0.5. The third starts again from 0 and gives both, which makes five
    // calls.
    app.RunFor(1.0);
    subject.Play("Strike");
    app.RunFor(0.2);
    subject.Play(AnimatorHash("Base Layer.Strike"), 0, 0.0F);
    app.RunFor(1.0);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Say start", "Hit", "Say start", "Say start", "Hit"}));
}

TEST_F(Animators, DisablingFreezesThePoseAndTheEvents) {
    auto strike = Slide("Strike", 0.0F, 10.0F);
    strike->AddEvent({0.8F, "Hit", {}});
    graph->AddClip(strike);
    Layer().states = {State("Strike", "Strike")};
    Animator& subject = Make();
    app.RunFor(0.5);
    const float frozen = ArmX();

    subject.SetEnabled(false);
    arm.GetTransform().SetLocalPosition({-3.0F, 0.0F, 0.0F});  // as a ragdoll would
    // Had the clip gone on, this second would have passed the event at 0.8 and moved the arm off
    // -3.
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(ArmX(), -3.0F);
    EXPECT_TRUE(receiver->calls.empty());

    subject.SetEnabled(true);
    // The animator writes the pose again and so replaces the -3. The arm moves 10 units a second,
    // so one frame takes it slightly past the frozen value, hence the wide tolerance.
    app.Frames(1);
    EXPECT_NEAR(ArmX(), frozen, 0.2F) << "takes up where it stopped";
    // Only enabled time counts: the half second before the pause and this one together pass 0.8,
    // so Hit fires once.
    app.RunFor(0.5);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
}

TEST_F(Animators, ASpawnFromThePoolStartsAfreshAtTheDefaultState) {
    auto strike = Slide("Strike", 0.0F, 10.0F);
    strike->AddEvent({0.5F, "Hit", {}});
    graph->AddClip(strike);
    Layer().states = {State("Idle", "Idle", {To("Strike", {{"Attack", ConditionMode::If, 0.0F}})}),
                      State("Strike", "Strike")};
    Animator& subject = Make();
    subject.SetTrigger("Attack");
    subject.SetFloat("Speed", 0.7F);
    // The trigger takes Idle to Strike, and 0.7 seconds are enough to pass its event at 0.5.
    app.RunFor(0.7);
    ASSERT_EQ(subject.GetCurrentStateName(), "Strike");
    ASSERT_EQ(receiver->calls, std::vector<std::string>{"Hit"});

    // The test plays the pool's part, return first and then reuse. No frame runs before the next
    // four checks, so they see what these two calls alone reset.
    IPooled& pooled = subject;
    pooled.OnDespawned();
    pooled.OnSpawned();
    EXPECT_EQ(subject.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(subject.GetCurrentNormalizedTime(), 0.0F);
    EXPECT_FLOAT_EQ(subject.GetFloat("Speed"), 0.0F);
    EXPECT_FALSE(subject.GetBool("Attack"));
    // Strike left the arm near x = 7; one frame in Idle has to bring it back to 0.
    app.Frames();
    EXPECT_NEAR(ArmX(), 0.0F, 1e-4F) << "posed by the default state";
    subject.SetTrigger("Attack");
    app.RunFor(0.7);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hit", "Hit"})) << "the next user hears its events too";
}

}  // namespace
}  // namespace Engine::Testing
