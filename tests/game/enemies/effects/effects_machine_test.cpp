/*
 * Drives the effects machine frame by frame with scripted effects and reads the order of entries
 * and exits from their journal. A push fills a single queue slot, the machine's next frame starts
 * the switch, and the switch goes through the old state's Exit() and then the new state's Enter().
 * Tests hold an exit open to look at the machine in the middle of a switch, or make an entry throw
 * to see it recover.
 */
#include "game/enemies/effects/effects_machine.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/core/log.h"
#include "support/log_capture.h"

namespace Kestrova::Vortane::Game::Testing {
namespace {

class EffectsMachines : public ::testing::Test, public EffectsFixture {
protected:
    /// The journal written since the last call.
    Journal Since() {
        // The read position stays valid because the journal only grows. A test that cleared it
        // would have to set the position back to zero as well.
        Journal fresh(journal.begin() + static_cast<std::ptrdiff_t>(read), journal.end());
        read = journal.size();
        return fresh;
    }

    std::size_t read = 0;
};

TEST_F(EffectsMachines, AQueuedStateIsEnteredAtTheNextFrameAndACompletedOneGivesWayToTheDefaultAFrameLater) {
    // Flinch does not stay busy, so it counts as completed as soon as it is entered. That is what
    // sets the return to the default state going.
    ScriptedEffect& flinch = MakeEffect("Flinch");
    Start();
    EXPECT_EQ(Current(), "Default");
    EXPECT_TRUE(idle.GetObject().IsActiveSelf());
    EXPECT_FALSE(flinch.GetObject().IsActiveSelf()) << "a state hides itself when it is created";

    machine.PushEffectState(flinch);
    EXPECT_EQ(Current(), "Default") << "nothing switches before the machine's frame";
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"enter Flinch"}));
    EXPECT_EQ(Current(), "Flinch");
    EXPECT_EQ(Queued(), "none");
    EXPECT_TRUE(flinch.GetObject().IsActiveSelf());
    EXPECT_FALSE(idle.GetObject().IsActiveSelf());

    // Counted from the push, frame one enters Flinch, frame two finds it completed and queues
    // Default, and frame three makes the switch.
    app.Frames();
    EXPECT_EQ(Current(), "Flinch") << "a completed state is left a frame after the default state is queued";
    EXPECT_EQ(Queued(), "Default");
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"exit Flinch"}));
    EXPECT_EQ(Current(), "Default");
    app.Frames(3);
    EXPECT_EQ(Queued(), "none") << "the default state is never queued while it is current";
}

TEST_F(EffectsMachines, TheLastStateQueuedInAFrameIsTheOnePlayedAndTheCurrentOneQueuedAgainRestarts) {
    ScriptedEffect& burn = MakeEffect("Burn");
    ScriptedEffect& freeze = MakeEffect("Freeze");
    burn.staysBusy = true;
    freeze.staysBusy = true;
    Start();
    machine.PushEffectState(burn);
    machine.PushEffectState(freeze);
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"enter Freeze"}));

    // Pushing the current state is not ignored: it is exited and entered again, so a repeated
    // effect starts from its beginning.
    machine.PushEffectState(freeze);
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"exit Freeze", "enter Freeze"}));
    EXPECT_TRUE(freeze.GetObject().IsActiveSelf());
    app.Frames(3);
    EXPECT_EQ(Current(), "Freeze") << "a state that stays busy keeps the machine";
    EXPECT_EQ(Queued(), "none");
}

TEST_F(EffectsMachines, WhileASwitchWaitsTheSlotKeepsTheLastStateAndTheDefaultIsNotQueuedOverTheIncomingEffect) {
    ScriptedEffect& flinch = MakeEffect("Flinch");
    ScriptedEffect& death = MakeEffect("Death");
    ScriptedEffect& late = MakeEffect("Late");
    death.staysBusy = true;
    Start();
    machine.PushEffectState(flinch);
    app.Frames();
    // An open exit task stops the switch between leaving Flinch and entering Death, and the
    // machine stays locked for as long as the task is open.
    flinch.heldExit.emplace();
    machine.PushEffectState(death);
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"enter Flinch", "exit Flinch"}));
    EXPECT_TRUE(machine.IsTransitionLocked());

    app.Frames(3);
    EXPECT_EQ(Queued(), "none") << "the completed state being left must not bring the default state back";
    // Completing the held exit carries the switch on within this call, so Death is entered before
    // another frame runs.
    flinch.heldExit->SetResult();
    EXPECT_EQ(Since(), (Journal{"enter Death"}));
    app.Frames(4);
    EXPECT_EQ(Current(), "Death");
    EXPECT_EQ(Since(), Journal{});

    // The same hold is now put on Death, with Flinch as the incoming state. Default and then Late
    // are pushed while the switch waits, and Late takes the slot.
    death.heldExit.emplace();
    machine.PushEffectState(flinch);
    app.Frames();
    machine.PushEffectState(idle);
    machine.PushEffectState(late);
    app.Frames(2);
    EXPECT_EQ(Queued(), "Late") << "states queued during a switch wait, each replacing the one before";
    death.heldExit->SetResult();
    EXPECT_EQ(Current(), "Flinch");
    EXPECT_EQ(Queued(), "Late");
    // Flinch still has its held exit from earlier, but that source is already completed, so
    // leaving it takes no wait and Late is entered in this same frame.
    app.Frames();
    EXPECT_EQ(Since(), (Journal{"exit Death", "enter Flinch", "exit Flinch", "enter Late"}));
}

TEST_F(EffectsMachines, AStateThatFailsIsLoggedAndReleasesTheMachine) {
    const Engine::Testing::LogCapture log;
    ScriptedEffect& broken = MakeEffect("Broken");
    ScriptedEffect& flinch = MakeEffect("Flinch");
    // The entry throws from Enter() itself instead of returning a failed task. The journal line is
    // written before the throw, so "enter Broken" still appears.
    broken.failEntry = true;
    Start();
    machine.PushEffectState(broken);
    app.Frames();
    EXPECT_FALSE(machine.IsTransitionLocked());
    // The message is checked in two pieces, which leaves open what stands before "Imp" in the
    // object's name.
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "The effect state \"Broken\" of \""));
    EXPECT_TRUE(
        log.Contains(Engine::Log::Level::Error, "Imp\" failed, and the effects machine goes on: The effect broke."));

    machine.PushEffectState(flinch);
    app.Frames();
    EXPECT_EQ(Current(), "Flinch");
    EXPECT_EQ(Since(), (Journal{"enter Broken", "exit Broken", "enter Flinch"}));
}

TEST(EffectsPairs, MatchInOrderReverseOrNoOrder) {
    const Pair<std::string> pair{"A", "B"};
    EXPECT_TRUE(pair.MatchesInOrder("A", "B"));
    EXPECT_FALSE(pair.MatchesInOrder("B", "A"));
    EXPECT_TRUE(pair.MatchesInReverseOrder("B", "A"));
    EXPECT_FALSE(pair.MatchesInReverseOrder("A", "B"));
    EXPECT_TRUE(pair.MatchesNoOrder("B", "A"));
    // With equal ends the reverse order is the same as the forward one, so a pair such as Web to
    // Web matches either way.
    const Pair<std::string> same{"A", "A"};
    EXPECT_TRUE(same.MatchesInReverseOrder("A", "A"));
}

TEST(EffectsRegistries, GiveACopyOfTheirListOnEveryCall) {
    EffectTypesRegistry registry;
    registry.registry = {"Burning", "DissolveDeath"};
    std::vector<std::string> first = registry.Registry();
    first.emplace_back("Changed");
    EXPECT_EQ(registry.Registry(), (std::vector<std::string>{"Burning", "DissolveDeath"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game::Testing
