/*
 * Checks how a controller drives the animator on the same object: it plays a state picked from a
 * list by a number, and redraws that number as game time passes. The fixture builds a small graph
 * in code and gives it to the animator before a test adds the controller. The tests then read the
 * outcome back from the animator, as the current state and as a float parameter. One test sets the
 * number by hand, the other lets frames run and watches it change.
 */
#include "toolkit/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

/// A character whose animator has the three states "Idle", "Swing" and "Thrust" and the parameter "RandomNumber".
class AnimatorControllers : public ::testing::Test {
protected:
    AnimatorControllers() {
        // The body runs after the members below are set up, so the world, the character and its
        // animator exist by now.
        Engine::Animator::Attach(app.loop, app.GetClock());
        auto graph = std::make_shared<Engine::AnimatorGraph>();
        graph->parameters = {{"RandomNumber", Engine::ParameterKind::Float, 0.0F, false}};
        Engine::AnimatorLayer& layer = graph->layers.emplace_back();
        for (const char* name : {"Idle", "Swing", "Thrust"}) {
            auto clip = std::make_shared<Engine::AnimationClip>();
            clip->name = name;
            clip->length = 1.0F;
            graph->AddClip(clip);
            Engine::AnimatorState& state = layer.states.emplace_back();
            state.name = name;
            // The state refers to its clip by name, so this must match the name of the clip added
            // to the graph above.
            state.clip = name;
        }
        animator.graph = graph;
    }

    // Declared first because members are initialised in order: the character is created in this
    // world.
    Engine::Testing::TestWorld app;
    Engine::Object& character = Engine::CreateObject("Imp");
    Engine::Animator& animator = character.AddComponent<Engine::Animator>();
};

TEST_F(AnimatorControllers, PlayRandomPicksByTheCurrentNumberWithinTheList) {
    auto& controller = character.AddComponent<AnimatorController>();
    const std::vector<std::string> names = {"Idle", "Swing", "Thrust"};
    struct Case {
        float number;
        const char* played;
    };
    // Three names split the range into thirds. 0.34 lies just past the first third and 0.99 in the
    // last one; 1.0 times three would be index 3, past the end, and must still give the last name.
    for (const Case c : {Case{0.0F, "Idle"}, Case{0.34F, "Swing"}, Case{0.99F, "Thrust"}, Case{1.0F, "Thrust"}}) {
        controller.SetRandomNumber(c.number);
        controller.PlayRandom(names);
        EXPECT_EQ(animator.GetCurrentStateName(), c.played) << c.number;
        EXPECT_FLOAT_EQ(animator.GetFloat(AnimatorController::RandomNumberParam), c.number);
    }
    // An empty list leaves nothing to pick, and the graph has no state called "Dance"; both are
    // errors, not silent no-ops.
    EXPECT_THROW(controller.PlayRandom({}), Engine::Error);
    EXPECT_THROW(controller.Play("Dance"), Engine::Error);
}

TEST_F(AnimatorControllers, TheRandomNumberChangesOncePerSecondOfGameTimeWithinItsRange) {
    auto& controller = character.AddComponent<AnimatorController>();
    controller.randomsRange = {2.0F, 3.0F};
    // The first value is drawn on creation, before the range above was set.
    std::vector<float> values = {animator.GetFloat("RandomNumber")};
    app.GetClock().SetTimeScale(0.5F);
    // 300 frames of a sixtieth of a second at half speed: game time passes whole seconds twice, at
    // about frames 120 and 240, which with the initial value makes three.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        app.Frames();
        if (animator.GetFloat("RandomNumber") != values.back()) {
            values.push_back(animator.GetFloat("RandomNumber"));
        }
    }
    ASSERT_EQ(values.size(), 3U) << "Five seconds at half speed are two and a half seconds of game time.";
    // Index 0 is skipped, since the range did not apply to it.
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], 2.0F);
        EXPECT_LE(values[i], 3.0F);
    }
    EXPECT_EQ(controller.GetRandomNumber(), values.back());
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
