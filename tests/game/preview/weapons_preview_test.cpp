#include "game/preview/weapons_preview.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/game_signals.h"
#include "game/crafting/weapon_crafting.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/player_world.h"
#include "game/preview/weapon_debug_scene_window.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Receipts that craft fire twice, so that the list holds fire, ice and thunder once each.
std::shared_ptr<WeaponCraftingSettings> ThreeWeapons() {
    auto settings = std::make_shared<WeaponCraftingSettings>();
    for (const char* result : {"PW_Fire", "PW_Ice", "PW_Fire", "PW_Thunder"}) {
        settings->receipts.push_back({.resultId = result});
    }
    return settings;
}

TEST(CyclingCraftingWeaponsSelector, ListsEachResultOnceAndStepsAroundOnlyWhileCycling) {
    const Testing::ContentCopy content;
    Testing::PlayerWorld world(content);
    auto& selector = Engine::CreateObject("Selector").AddComponent<CyclingCraftingWeaponsSelector>();
    selector.SetCraftingSettings(ThreeWeapons());
    EXPECT_EQ(selector.CraftIds, (std::vector<std::string>{"PW_Fire", "PW_Ice", "PW_Thunder"}));
    int updates = 0;
    selector.OnIndexingUpdated.Add(&updates, [&updates] { ++updates; });

    const struct {
        bool cycling;
        int current;
        int next;
        int previous;
    } cases[] = {{true, 0, 1, 2}, {true, 2, 0, 1}, {true, 1, 2, 0}, {false, 2, 2, 2}, {false, 0, 0, 0}};
    for (const auto& test : cases) {
        selector.SetIsCycling(test.cycling);
        selector.MoveToIndex(test.current);
        EXPECT_EQ(selector.GetNextIndex(), test.next) << test.current << (test.cycling ? " cycling" : "");
        EXPECT_EQ(selector.GetPreviousIndex(), test.previous) << test.current << (test.cycling ? " cycling" : "");
        selector.MoveToIndex(test.current);
        EXPECT_EQ(selector.MoveToNextIndex(), test.next);
        selector.MoveToIndex(test.current);
        EXPECT_EQ(selector.MoveToPreviousIndex(), test.previous);
    }
    // Each case sets the cycling once, moves three times and steps twice, and each of those tells.
    EXPECT_EQ(updates, 6 * 5);

    selector.MoveToIndex(-1);
    EXPECT_EQ(selector.GetCurrentIndex(), 2);
    selector.MoveToIndex(7);
    EXPECT_EQ(selector.GetCurrentIndex(), 1);
    EXPECT_EQ(selector.GetId(1), "PW_Ice");
    EXPECT_THROW((void)selector.GetId(3), Engine::Error);

    // Without receipts there is nothing to step through, and asking for a weapon says so.
    selector.SetCraftingSettings(std::make_shared<WeaponCraftingSettings>());
    selector.MoveToIndex(4);
    EXPECT_EQ(selector.MoveToNextIndex(), 0);
    EXPECT_THROW((void)selector.GetId(0), Engine::Error);
}

/// The preview with its window, made as the game makes them, and every weapon it puts in the hands.
class PreviewFight : public ::testing::Test {
protected:
    PreviewFight() {
        world.Resolve<Engine::SignalBus>().Subscribe<WeaponSelected>(
            [this](const WeaponSelected& signal) { selected.push_back(signal.Id); });
        preview =
            &Engine::Resources::LoadTemplate<WeaponSceneForDebug>("WeaponsPreview/WeaponSceneForDebug").Instantiate();
        Engine::Object& canvas = Engine::CreateObject("Windows");
        canvas.AddComponent<Engine::Canvas>();
        window = &Engine::Resources::LoadTemplate<WeaponDebugSceneWindow>("UI/WeaponDebugSceneWindow")
                      .Instantiate({.parent = &canvas});
        window->Show();
        preview->GetSelector().SetCraftingSettings(ThreeWeapons());
    }

    /// Runs until `count` weapons in all have been selected, for at most `seconds`; gives the seconds it took.
    double RunUntilSelected(std::size_t count, double seconds) {
        const double start = Now();
        while (selected.size() < count && Now() - start < seconds) {
            world.Frames();
        }
        return Now() - start;
    }
    double Now() { return world.application->GetScheduler().GetClock().GetRealTime(); }
    std::string Labels() const {
        return Engine::Format("{0} | {1} | {2} | {3}", window->previousWeaponLabel->GetText(),
                              window->currentWeaponLabel->GetText(), window->nextWeaponLabel->GetText(),
                              window->progressLabel->GetText());
    }
    PlayerCharacterView& Player() const { return *preview->GetPreviewer().GetPlayer(); }

    Testing::ContentCopy content;
    Testing::PlayerWorld world{content};
    WeaponSceneForDebug* preview = nullptr;
    WeaponDebugSceneWindow* window = nullptr;
    std::vector<std::string> selected;
};

/// Automatic taps clear each wave and the next weapon follows; a jump in the list moves the labels at once and lets
/// the wave finish with its weapon, and the preview then moves on from the weapon jumped to.
TEST_F(PreviewFight, ClearsEachWaveByItselfAndAJumpTakesEffectAfterTheRunningWave) {
    ASSERT_LT(RunUntilSelected(1, 10.0), 10.0);
    world.Frames();
    EXPECT_EQ(selected, (std::vector<std::string>{"PW_Fire"}));
    EXPECT_EQ(Labels(), "PW_Thunder | PW_Fire | PW_Ice | 1 of 3");
    EXPECT_EQ(window->weaponDropdown->GetOptions().size(), 3U);

    ASSERT_LT(RunUntilSelected(2, 20.0), 20.0);
    EXPECT_EQ(selected.back(), "PW_Ice");
    EXPECT_EQ(Labels(), "PW_Fire | PW_Ice | PW_Thunder | 2 of 3");
    const auto& wave = preview->GetPreviewer().enemiesSpawner->Enemies;
    ASSERT_EQ(wave.size(), 3U);

    window->weaponDropdown->SetValue(0);
    EXPECT_EQ(Labels(), "PW_Thunder | PW_Fire | PW_Ice | 1 of 3");
    world.Frames(30);
    EXPECT_EQ(selected.size(), 2U);
    ASSERT_LT(RunUntilSelected(3, 20.0), 20.0);
    EXPECT_EQ(selected.back(), "PW_Ice");
    EXPECT_EQ(Labels(), "PW_Fire | PW_Ice | PW_Thunder | 2 of 3");
}

/// A tap that the player's control refuses starts no attack, so nothing waits for its attack point: the wave ends
/// after its pauses and the next weapon comes.
TEST_F(PreviewFight, ATapThatIsRefusedIsNotWaitedFor) {
    ASSERT_LT(RunUntilSelected(1, 10.0), 10.0);
    Player().GetControl().SetEnabled(false);
    ASSERT_LT(RunUntilSelected(2, 5.0), 5.0) << "the preview still waits for an attack that did not start";
    EXPECT_EQ(selected.back(), "PW_Ice");
}

/// An attack whose attack point never comes holds the wave, until a control ends it: the wave starts again at once,
/// with the same weapon when the cycling is switched off; with the cycling off, a finished wave keeps its weapon.
TEST_F(PreviewFight, CancellingEndsTheWaitForAnAttackPoint) {
    ASSERT_LT(RunUntilSelected(1, 10.0), 10.0);
    Engine::Animator* hands = Player().GetHandsView().GetHandsAnimator().GetAnimatorComponent();
    ASSERT_NE(hands, nullptr);
    hands->SetEnabled(false);
    world.Frames(240);
    ASSERT_EQ(selected.size(), 1U) << "the attack point of a stopped animation came";

    window->cyclingToggle->SetIsOn(false);
    EXPECT_LT(RunUntilSelected(2, 1.0), 1.0);
    EXPECT_EQ(selected.back(), "PW_Fire");
    EXPECT_EQ(Labels(), "PW_Fire | PW_Fire | PW_Fire | 1 of 3");

    hands->SetEnabled(true);
    ASSERT_LT(RunUntilSelected(3, 20.0), 20.0);
    EXPECT_EQ(selected.back(), "PW_Fire");
}

/// Without automatic attacks a wave that nobody clears lasts its longest wait, six seconds, and the next weapon
/// follows; the switch itself restarts the wave with the current weapon.
TEST_F(PreviewFight, AWaveClearedByHandWaitsAtMostSixSeconds) {
    ASSERT_LT(RunUntilSelected(1, 10.0), 10.0);
    window->autoPlayToggle->SetIsOn(false);
    EXPECT_FALSE(preview->GetPreviewer().IsAuto);
    ASSERT_LT(RunUntilSelected(2, 2.0), 2.0);
    EXPECT_EQ(selected.back(), "PW_Fire");
    const double took = RunUntilSelected(3, 10.0);
    EXPECT_EQ(selected.back(), "PW_Ice");
    EXPECT_GE(took, 6.0);
    EXPECT_LT(took, 8.0);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
