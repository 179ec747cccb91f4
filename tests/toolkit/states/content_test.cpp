/*
 * Builds a complete state machine from one JSON template and steps it frame by frame, which checks
 * that states, rules and transitions find each other through their "#id" references. Two small
 * types defined here, a state and a rule, are registered beside the toolkit's own so that the data
 * can name them. The character goes from Idle through Walk to Dead, one transition a frame, while
 * a blocked any-state transition stands by.
 */
#include "engine/assets/content.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/states/state_machine.h"
#include "toolkit/states/state_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

/// A state that only counts its entries.
class Pose final : public State {
public:
    // The data also sets "transitions" and "disabledByDefault" on a Pose; those fields come with
    // the State base, so dropping it would break the template.
    static void Describe(Engine::TypeBuilder<Pose>& type) { type.Base<State>(); }

    int entries = 0;

    Engine::Task<> Enter() override {
        ++entries;
        return Engine::CompletedTask();
    }
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }
};

// A rule whose answer is set in the data. It is false when "valid" is left out, as for the Flag
// called "never" below.
class Flag final : public Rule {
public:
    static void Describe(Engine::TypeBuilder<Flag>& type) { type.Base<Rule>().Field("valid", &Flag::valid); }

    bool IsValid() const override { return valid; }

    bool valid = false;
};

TEST(StateContent, AMachineWiredInDataRunsItsStates) {
    const Engine::Testing::TemporaryFolder folder;
    // References may point forward: the machine names "#idle" before that object appears. "toDead"
    // has one false rule and so stays blocked. "toWalk" joins a true and a false rule with OR and
    // is valid, and its wait for the start state is met although Pose does not call SetCompleted.
    // "fall" has null for its rules, which means no rule list at all, not an empty one.
    Engine::WriteFile(folder / "Characters/Imp.json", R"({"name": "Imp", "components": [
        {"type": "StateMachine", "initialState": "#idle", "autoInitialized": true, "anyStateTransitions": ["#toDead"]},
        {"type": "Flag", "id": "never"},
        {"type": "Flag", "id": "always", "valid": true},
        {"type": "AnyStateTransition", "id": "toDead", "rulesOperator": "OR", "rules": ["#never"], "endState": "#dead"}],
      "children": [
        {"name": "Idle", "id": "idle", "components": [{"type": "Pose", "transitions": ["#toWalk"]},
            {"type": "FromToTransition", "id": "toWalk", "startState": "#idle", "rules": ["#always", "#never"],
             "rulesOperator": "OR", "awaitsForStartStateCompletion": true, "endState": "#walk"}]},
        {"name": "Walk", "id": "walk", "components": [{"type": "Pose", "transitions": ["#fall"]},
            {"type": "MonoRulesTransition", "id": "fall", "rules": null, "endState": "#dead"}]},
        {"name": "Dead", "id": "dead", "components": [{"type": "Pose", "disabledByDefault": false}]}]})");
    Engine::TypeRegistry types;
    AddStateTypes(types);
    types.Add<Pose>().Add<Flag>();
    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    const Engine::Content content(folder.Get(), types);

    StateMachine& machine = Engine::Resources::LoadTemplate<StateMachine>("Characters/Imp").Instantiate();
    const Engine::Object& imp = machine.GetObject();
    // Walk was hidden on creation as states are by default, while Dead opted out with
    // "disabledByDefault": false.
    EXPECT_FALSE(imp.FindChild("Walk")->IsActiveSelf());
    EXPECT_TRUE(imp.FindChild("Dead")->IsActiveSelf());
    // Nothing here calls Init: "autoInitialized" makes the machine start by itself, and the same
    // frame enters Idle and moves on to Walk.
    app.Frames();
    EXPECT_EQ(machine.GetState()->GetObject().GetName(), "Walk");
    app.Frames();
    EXPECT_EQ(machine.GetState()->GetObject().GetName(), "Dead") << "A transition without rules is always valid.";
    EXPECT_EQ(imp.FindChild("Idle")->GetComponent<Pose>()->entries, 1);
    EXPECT_FALSE(imp.FindChild("Walk")->IsActiveSelf());
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
