/*
 * Runs the weapon selector, the arsenal and the loader against throwaway weapon templates whose
 * hand state appends a line to a shared journal when it is entered, left or made to attack. The
 * templates are written once for the suite, while each test builds its own world and player. A
 * swap needs frames to finish, so a test starts a selection, steps the world, and then compares
 * the journal, the usage stack and the state of the returned tasks. The journal outlives a test,
 * so the fixture empties it, and tests empty it again after Init where just the later lines
 * matter.
 */
#include "game/player/arsenal/player_arsenal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "game/common/game_signals.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Global because the probes are built from JSON by their type name, which leaves no constructor
// argument through which to hand them a sink. The order of its lines is the order in which the
// states were reached.
std::vector<std::string> journal;

/// A hand state that writes down what reaches it, under its weapon's name.
class ProbeHandsState final : public HandsState {
public:
    // The probe declares no fields, so the effectsSetup in the test's templates is taken by the
    // base type named here.
    static void Describe(Engine::TypeBuilder<ProbeHandsState>& type) { type.Base<HandsState>(); }

    // The line is written after the base has finished entering, so "enter" in the journal means
    // entered, not merely begun.
    Engine::Task<> Enter() override {
        co_await HandsState::Enter();
        journal.push_back("enter " + Name());
    }
    // As on the way in, the base finishes first. An "exit" line ahead of the next weapon's "enter"
    // therefore shows that the old state was fully left before the new one was in.
    Engine::Task<> Exit() override {
        co_await HandsState::Exit();
        journal.push_back("exit " + Name());
    }

protected:
    // Returns a finished task, so a probe's attack takes no frames and leaves nothing running
    // behind it.
    Engine::Task<> PerformAttack(Vector2 /*screenPos*/, Vector3 /*directionPoint*/) override {
        journal.push_back("attack " + Name());
        return Engine::CompletedTask();
    }

private:
    // The template puts the state in a child named "State", so the parent is the weapon's root
    // object, which bears the weapon's id as its name.
    std::string Name() const { return GetObject().GetParent()->GetName(); }
};

/// A weapon template of the test's own: its hand state is a probe.
std::string TestWeapon(const std::string& id, const std::string& stacking, bool completable) {
    // "#state" and "#swap" refer to the ids of the two children below. The id is also the root's
    // name, which the probe's journal lines depend on. ("PW_TestAdditive", "Additive", true) gives
    // "stackingType": "Additive" and an unquoted "isCompletable": true, a JSON boolean. The 0.02
    // in LocalOffset is the height that the first test measures on the hands.
    return R"({"name": ")" + id + R"(", "components": [{"type": "PlayerWeapon", "id": ")" + id +
           R"(", "stateTransition": "#swap", "state": "#state", "stackingType": ")" + stacking +
           R"(", "isCompletable": )" + (completable ? "true" : "false") + R"(}],
      "children": [
        {"name": "State", "id": "state", "components": [{"type": "ProbeHandsState",
          "effectsSetup": {"LocalOffset": [0, 0.02, 0]}}]},
        {"name": "Swap", "id": "swap", "components": [{"type": "WeaponSwapTransition", "endState": "#state"}]}]})";
}

class Arsenal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        // One base weapon, two main ones and one additive, so that a main weapon can be stacked on
        // the base, replaced by another main one, and covered for a while by a completable one.
        content->Write("Weapons/Test/PW_TestBase.json", TestWeapon("PW_TestBase", "Base", false));
        content->Write("Weapons/Test/PW_TestMain.json", TestWeapon("PW_TestMain", "Main", false));
        content->Write("Weapons/Test/PW_TestOther.json", TestWeapon("PW_TestOther", "Main", false));
        content->Write("Weapons/Test/PW_TestAdditive.json", TestWeapon("PW_TestAdditive", "Additive", true));
    }
    static void TearDownTestSuite() { content.reset(); }

    // Init is left to the tests, because the first of them watches it halfway. The journal is
    // emptied here since it may still hold the lines of the test before.
    Arsenal() {
        journal.clear();
        player = &world.BuildLevelPlayer("PW_TestBase");
        arsenal = player->GetObject().GetComponent<PlayerArsenal>();
        world.Frames(1);
    }

    PlayerWeaponSelector& Selector() const { return player->GetWeaponSelector(); }
    // The ids from the bottom of the stack up: with the main weapon taken after the base one this
    // gives {"PW_TestBase", "PW_TestMain"}.
    std::vector<std::string> Stack() const {
        std::vector<std::string> ids;
        for (const auto& weapon : arsenal->GetUsageStack()) {
            ids.push_back(weapon->GetId());
        }
        return ids;
    }
    // Uses EXPECT_TRUE because GoogleTest's ASSERT_ macros return without a value and so cannot
    // stand in a function that returns one.
    Engine::Ref<PlayerWeapon> Select(const std::string& id) {
        const auto selection = Selector().SelectWeapon(id);
        EXPECT_TRUE(world.RunUntil(selection)) << id;
        return selection.GetResult();
    }
    /// A finger's tap in the middle of the screen, through the pointer.
    void Tap() {
        // The move is queued before the press so that the pointer is already in place when it goes
        // down. The release waits for a frame of its own, so one tap takes two frames, which count
        // towards the timing of the tests.
        const Vector2 at = world.camera->GetPixelSize() * 0.5F;
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Move, .position = at});
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Down, .position = at});
        world.Frames(1);
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Up, .position = at});
        world.Frames(1);
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Built before the constructor's body runs, from the content that SetUpTestSuite made. The
    // probe has to be registered here, or its type name in the templates would mean nothing to the
    // world. The two pointers below do not own what they point to.
    Testing::PlayerWorld world{*content, [](Engine::TypeRegistry& types) { types.Add<ProbeHandsState>(); }};
    PlayerCharacterView* player = nullptr;
    PlayerArsenal* arsenal = nullptr;
};

std::unique_ptr<Testing::ContentCopy> Arsenal::content;

TEST_F(Arsenal, InitMakesTheCraftedWeaponOnceInTheHandsAndEntersItAtTheSwapPoint) {
    // Read before Init, as the 0.02 offset of the weapon's look is measured against this resting
    // height.
    const Engine::Vector3 handsAt = player->GetHandsView().GetEffectsView().GetTransform().GetLocalPosition();
    const Engine::Task<> init = Selector().Init();
    world.Frames(3);
    EXPECT_TRUE(arsenal->IsWithinTransition());
    EXPECT_FALSE(Selector().IsWeaponAvailable());
    EXPECT_TRUE(journal.empty()) << "the swap clip has not reached its swap point";
    Tap();
    ASSERT_TRUE(world.RunUntil(init));
    ASSERT_EQ(arsenal->GetAvailableWeapons().size(), 1U);
    PlayerWeapon& weapon = *arsenal->GetCurrentWeapon();
    EXPECT_EQ(weapon.GetId(), "PW_TestBase");
    EXPECT_EQ(weapon.GetObject().GetParent()->GetName(), "Weapons");
    EXPECT_EQ(&weapon.GetState().GetCharacterView(), player);
    EXPECT_TRUE(weapon.GetState().GetObject().IsActiveSelf());
    EXPECT_NEAR(player->GetHandsView().GetEffectsView().GetTransform().GetLocalPosition().y, handsAt.y + 0.02F, 1e-5F);
    EXPECT_EQ(journal, std::vector<std::string>{"enter PW_TestBase"}) << "the tap during the swap reached nothing";

    // The swap is over by now, so the same tap that was dropped above must reach the state and add
    // an attack line.
    world.Frames(5);
    Tap();
    EXPECT_EQ(journal.back(), "attack PW_TestBase");
}

TEST_F(Arsenal, WeaponsTakeTheirPlaceInTheUsageStackAndACompletedOneHandsBack) {
    ASSERT_TRUE(world.RunUntil(Selector().Init()));
    Select("PW_TestMain");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PW_TestBase", "PW_TestMain"}));
    journal.clear();

    // Needs no frame at all: the task has succeeded by the time the call returns, and nothing is
    // left or entered again.
    const auto again = Selector().SelectWeapon("PW_TestMain");
    EXPECT_TRUE(again.IsSucceeded()) << "the weapon in the hands is selected at once";
    EXPECT_TRUE(journal.empty());

    // Its state reports completion from the start, so it goes as soon as its own swap is over.
    Select("PW_TestAdditive");
    // Time enough for the additive weapon to complete and for the swap back. The main weapon was
    // left for it, so it is entered a second time, and the stack ends as it stood before: base,
    // then main.
    world.Frames(90);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit PW_TestMain", "enter PW_TestAdditive", "exit PW_TestAdditive",
                                                 "enter PW_TestMain"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PW_TestBase", "PW_TestMain"}));

    Select("PW_TestOther");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PW_TestBase", "PW_TestOther"}))
        << "a main weapon replaces a main one";
    // Going back to the base weapon drops the main one above it, so {Base, Other} becomes {Base}.
    // The arsenal still holds all four weapons, because leaving the stack does not unmake them.
    Select("PW_TestBase");
    EXPECT_EQ(Stack(), std::vector<std::string>{"PW_TestBase"});
    EXPECT_EQ(arsenal->GetAvailableWeapons().size(), 4U) << "weapons made once are kept";
}

TEST_F(Arsenal, RequestsDuringASwapWaitInOneSlotAndTheLastOneWins) {
    ASSERT_TRUE(world.RunUntil(Selector().Init()));
    journal.clear();
    // This one starts at once and cannot be displaced. The additive request then takes the single
    // waiting slot, and the signal's request pushes it out, so the additive weapon is cancelled
    // and never shows up in the journal.
    const auto first = Selector().SelectWeapon("PW_TestMain");
    const auto second = Selector().SelectWeapon("PW_TestAdditive");
    world.Resolve<Engine::SignalBus>().Fire(WeaponSelected("PW_TestOther"));
    ASSERT_TRUE(world.RunUntil(first));
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_TRUE(arsenal->IsWithinTransition()) << "the signal's request runs next";
    world.Frames(90);
    EXPECT_FALSE(arsenal->IsWithinTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"exit PW_TestBase", "enter PW_TestMain", "exit PW_TestMain",
                                                 "enter PW_TestOther"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PW_TestBase", "PW_TestOther"}));
}

TEST_F(Arsenal, ARequestMadeAsASelectionEndsTakesTheSlotAndNeverRunsBesideAnother) {
    ASSERT_TRUE(world.RunUntil(Selector().Init()));
    journal.clear();
    const auto first = Selector().SelectWeapon("PW_TestMain");
    const auto pending = Selector().SelectWeapon("PW_TestAdditive");
    // Whoever waited for the first selection asks for another at once, inside its completion.
    const auto follower =
        [](PlayerWeaponSelector& selector,
           Engine::Task<Engine::Ref<PlayerWeapon>> selection) -> Engine::Task<Engine::Ref<PlayerWeapon>> {
        // The selector and the task come in as parameters, not captures. Parameters are kept in
        // the coroutine's frame, while captures would live in the lambda object, which is gone at
        // the end of this statement, long before the coroutine resumes.
        co_await selection;
        co_return co_await selector.SelectWeapon("PW_TestOther");
    }(Selector(), first);
    ASSERT_TRUE(world.RunUntil(follower));
    EXPECT_TRUE(pending.IsCancelled()) << "the later request wins the slot";
    world.Frames(90);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit PW_TestBase", "enter PW_TestMain", "exit PW_TestMain",
                                                 "enter PW_TestOther"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PW_TestBase", "PW_TestOther"}));
}

TEST_F(Arsenal, APlayerThatGoesDuringASwapEndsTheRunningAndThePendingRequests) {
    ASSERT_TRUE(world.RunUntil(Selector().Init()));
    const auto running = Selector().SelectWeapon("PW_TestMain");
    const auto pending = Selector().SelectWeapon("PW_TestOther");
    // Three frames leave the swap still under way, so one request is running and the other is
    // waiting when the player goes.
    world.Frames(3);
    Engine::Destroy(player->GetObject());
    world.Frames(1);
    EXPECT_TRUE(running.IsCancelled());
    EXPECT_TRUE(pending.IsCancelled()) << "nobody waits for good for a request that can no longer run";
}

TEST_F(Arsenal, AWeaponThatCannotBeMadeFailsItsRequestKeepsTheHandsAndLetsTheNextOneRun) {
    ASSERT_TRUE(world.RunUntil(Selector().Init()));
    journal.clear();
    const auto missing = Selector().SelectWeapon("PW_Missing");
    const auto next = Selector().SelectWeapon("PW_TestMain");
    // RunUntil also ends well for a task that failed; the next line tells failure from success.
    ASSERT_TRUE(world.RunUntil(missing));
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(world.log.Contains(Engine::Log::Level::Error, "PW_Missing"));
    ASSERT_TRUE(world.RunUntil(next));
    EXPECT_EQ(next.GetResult()->GetId(), "PW_TestMain");
    // A single "exit PW_TestBase", and it belongs to the second request: the failed one never took
    // the old weapon out of the hands.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit PW_TestBase", "enter PW_TestMain"}));
}

TEST_F(Arsenal, TheLoaderKeepsATemplateByItsIdAndLoadsInFlightAreNotShared) {
    auto& loader = world.Resolve<PlayerWeaponsLoader>();
    // Two loads of one id are begun before either is done, so each loads for itself and the count
    // is 2. The third finds a kept template, completes without a frame, and leaves the count at 2.
    const auto first = loader.LoadWeapon("PW_TestMain");
    const auto overlapping = loader.LoadWeapon("PW_TestMain");
    ASSERT_TRUE(world.RunUntil(first));
    ASSERT_TRUE(world.RunUntil(overlapping));
    EXPECT_EQ(loader.CountLoaded(), 2U);
    const auto later = loader.LoadWeapon("PW_TestMain");
    EXPECT_TRUE(later.IsSucceeded()) << "a kept template comes at once";
    EXPECT_EQ(later.GetResult(), first.GetResult());
    EXPECT_EQ(loader.CountLoaded(), 2U);

    loader.ReleaseAll();
    EXPECT_EQ(loader.CountLoaded(), 0U);
    // Releasing again with nothing kept must leave the loader empty and still usable.
    loader.ReleaseAll();
    EXPECT_FALSE(loader.LoadWeapon("PW_TestMain").IsCompleted()) << "released, it loads again";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
