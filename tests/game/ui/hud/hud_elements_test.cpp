/*
 * Builds the in-level screen elements from their templates in a small UI world and checks what
 * they show and what they send on the signal bus. A test makes its elements, lets frames run so
 * that they settle, drives them with signals, clicks or damage, and then reads the widgets back.
 * The template copy is shared by the whole suite, while the world and the journal are new for each
 * test. The fixture subscribes before an element is made, so the journal also keeps the order in
 * which signals were heard.
 */
#include "game/ui/hud/hud_elements.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/icons.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/meta/currencies.h"
#include "game/ui/hud/action_button.h"
#include "game/ui/ui_world.h"
#include "services/wallet/wallet_views.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {
namespace {

using Testing::UiWorld;

/// The in-level elements in their own templates, over three plain levels, with what they say on the bus noted.
class HudElements : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, which matters because the ui member
    // dereferences content in its initialiser.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        // A flash without its canvas group, and labels in formats of their own.
        content->Write("UI/Test/LooseFlash.json",
                       R"({"name": "LooseFlash", "components": [{"type": "PlayerReceivedDamagePanel"}]})");
        // A value with "#" points to an id in the same template, on an object such as "fill" or on
        // a component such as "bar".
        content->Write("UI/Test/Labels.json", R"({"name": "Labels", "children": [
          {"name": "Level", "id": "level", "components": [{"type": "Text"},
            {"type": "CurrentLevelDescription", "formattedString": "LEVEL {0}!", "description": "#level"}]},
          {"name": "Crystal", "id": "crystal", "components": [{"type": "Text"},
            {"type": "FormattedLabel", "textPlaceholder": "#crystal", "format": "Lv. {0}"}]},
          {"name": "Share", "id": "share", "components": [{"type": "Text"},
            {"type": "ImageFillProgressBar", "id": "bar", "fillImage": "#fill", "initialViewValue": 0},
            {"type": "ProgressLabel", "placeholder": "#share", "progressBar": "#bar"}],
           "children": [{"name": "Fill", "id": "fill", "components": [{"type": "Image"}]}]},
          {"name": "Coin", "id": "coin", "components": [{"type": "Image"}, {"type": "CoinImage", "image": "#coin"}]}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // The handlers write one line per signal, a verb and then the id, so a test can compare a
    // whole sequence with a list of strings.
    HudElements() {
        Bus().Subscribe<WeaponSelected>(
            [this](const WeaponSelected& signal) { journal.push_back("selected " + signal.Id); });
        Bus().Subscribe<ActionUsed>([this](const ActionUsed& signal) { journal.push_back("used " + signal.ActionId); });
        Bus().Subscribe<LevelRestarting>([this] { journal.emplace_back("restarting"); });
    }

    Engine::SignalBus& Bus() { return ui.Bus(); }
    // The weapon is the end of the template's name: "Fire" loads UI/Parts/Hud/ActionButtonFire.
    // The result is dereferenced unchecked, so the template's root must carry an ActionButton.
    ActionButton& Button(std::string_view weapon) {
        auto& made = ui.Make(std::string("UI/Parts/Hud/ActionButton") + std::string(weapon));
        return *made.GetComponent<ActionButton>();
    }
    // The face is the Image on the button's own object, not the outline or the cooldown image.
    static Engine::Color FaceColour(const ActionButton& button) {
        return button.button->GetObject().GetComponent<Engine::Image>()->GetColor();
    }
    static bool Outlined(const ActionButton& button) { return button.outlineImage->GetObject().IsActiveSelf(); }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Declared before the journal and built from the shared templates. Its three levels are the
    // range that GoTo can use without going round.
    UiWorld ui{*content, Testing::PlainLevels(3)};
    std::vector<std::string> journal;
};

std::unique_ptr<Testing::ContentCopy> HudElements::content;

TEST_F(HudElements, ActionButtonsStartUnselectedAndFollowTheSelectedWeapon) {
    ActionButton& fire = Button("Fire");
    ActionButton& ice = Button("Ice");
    ui.world.Frames();
    for (const ActionButton* button : {&fire, &ice}) {
        EXPECT_FALSE(Outlined(*button));
        EXPECT_EQ(FaceColour(*button), button->nonSelectedColor);
        EXPECT_EQ(button->cooldownImage->GetFillAmount(), 0.0F);
    }
    ASSERT_NE(fire.selectedColor, fire.nonSelectedColor) << "the template tells them apart";

    Bus().Fire(WeaponSelected("PW_Ice"));
    EXPECT_TRUE(Outlined(ice));
    EXPECT_EQ(FaceColour(ice), ice.selectedColor);
    EXPECT_FALSE(Outlined(fire));

    // An id that differs only in case selects neither button, yet it still clears Ice: a button
    // drops its outline on hearing any id but its own.
    Bus().Fire(WeaponSelected("pw_fire"));
    EXPECT_FALSE(Outlined(fire)) << "ids compare exactly";
    EXPECT_FALSE(Outlined(ice));
}

TEST_F(HudElements, ACooldownFillsOnlyItsWeaponsButtonWhichWorksAgainFromAHundredthLeft) {
    ActionButton& fire = Button("Fire");
    ActionButton& ice = Button("Ice");
    ui.world.Frames();
    struct Case {
        float remaining;
        bool interactable;
    };
    // The limit is tried from both sides: 0.0101 still blocks the button and 0.01 frees it. The
    // 0.5 that follows shows that a freed button is blocked again by a new cooldown.
    for (const Case& step :
         {Case{1.0F, false}, Case{0.0101F, false}, Case{0.01F, true}, Case{0.5F, false}, Case{0.0F, true}}) {
        Bus().Fire(WeaponCooldownUpdated{"PW_Fire", step.remaining});
        EXPECT_FLOAT_EQ(fire.cooldownImage->GetFillAmount(), step.remaining);
        EXPECT_EQ(fire.button->IsInteractable(), step.interactable) << step.remaining;
    }
    // Fire is left at 0.7 first, so that a 0 wrongly taken from another id would show as an
    // emptied fill and a working button.
    Bus().Fire(WeaponCooldownUpdated{"PW_Fire", 0.7F});
    Bus().Fire(WeaponCooldownUpdated{"PW_Ice_Other", 0.0F});
    EXPECT_FLOAT_EQ(fire.cooldownImage->GetFillAmount(), 0.7F) << "another weapon's cooldown is not this one's";
    EXPECT_FALSE(fire.button->IsInteractable());
    EXPECT_EQ(ice.cooldownImage->GetFillAmount(), 0.0F);
    EXPECT_TRUE(ice.button->IsInteractable());
}

TEST_F(HudElements, AClickSelectsTheWeaponBeforeTheActionIsReportedAndTheButtonLightsUp) {
    ActionButton& thunder = Button("Thunder");
    ui.world.Frames();
    std::vector<std::string> heardBefore;
    // The callback copies the journal at the moment it is called, so whatever stands before its
    // own entry was heard earlier than the action.
    thunder.OnActionInvoked.Add(static_cast<void*>(nullptr), [&](const std::string& id) {
        heardBefore = journal;
        heardBefore.push_back("invoked " + id);
    });
    thunder.button->onClick.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"selected PW_Thunder", "used PW_Thunder"}));
    // Guards front() and back(), which are undefined on an empty vector if the callback never ran.
    // Two entries mean that at least one signal came before it.
    ASSERT_GE(heardBefore.size(), 2U);
    EXPECT_EQ(heardBefore.front(), "selected PW_Thunder") << "the action is told after the selection";
    EXPECT_EQ(heardBefore.back(), "invoked PW_Thunder");
    EXPECT_TRUE(Outlined(thunder));
}

TEST_F(HudElements, TheHomeButtonLeavesTheLevelOnceHoweverOftenItIsPressed) {
    auto& home = ui.Make("UI/Parts/Hud/HomeButton");
    ui.world.Frames();
    auto* button = home.GetComponent<Engine::Button>();
    // Two presses without a frame between them, then a third ten frames later, so both a quick
    // double press and a late one must be ignored.
    button->onClick.Invoke();
    button->onClick.Invoke();
    ui.world.Frames(10);
    button->onClick.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"restarting"});
}

TEST_F(HudElements, TheDamageFlashRisesAndFallsAndTakesNoNewHurtUntilItHasFallen) {
    auto& panel = ui.Make<PlayerReceivedDamagePanel>("UI/Parts/Hud/DamagePanel");
    ui.world.Frames();
    Engine::CanvasGroup& group = *panel.screenCanvasGroup;
    EXPECT_EQ(group.alpha, 0.0F);
    // The flash peaks at half its duration, so the test moves in halves to land on the top and on
    // the end.
    const float half = panel.duration * 0.5F;

    Bus().Fire<PlayerReceivedDamage>();
    ui.RunSeconds(half);
    EXPECT_NEAR(group.alpha, panel.maxAlpha, 0.02F) << "at its top half way";
    // Sent at the top of the first flash. Had it started a new one, the alpha would be near its
    // peak again after the next half; instead the first flash has ended by then, 0.05 seconds past
    // its duration.
    Bus().Fire<PlayerReceivedDamage>();
    ui.RunSeconds(half + 0.05);
    EXPECT_LE(group.alpha, PlayerReceivedDamagePanel::shownAlpha) << "the second hurt made no flash of its own";

    Bus().Fire<PlayerReceivedDamage>();
    ui.RunSeconds(half);
    EXPECT_NEAR(group.alpha, panel.maxAlpha, 0.02F) << "a hurt after the flash flashes again";

    // This template has the panel component alone, so there is no canvas group for Blink to fade.
    auto& loose = ui.Make<PlayerReceivedDamagePanel>("UI/Test/LooseFlash");
    ui.world.Frames();
    EXPECT_NO_THROW(loose.Blink()) << "without a canvas group it does nothing";
}

TEST_F(HudElements, AnEnemysHealthBarShowsOnceItWakesFollowsItsHealthAndGoesWithItsDeath) {
    auto& imp = Engine::Resources::LoadTemplate<EnemyCharacterView>("Characters/Imp/ImpEnemy").Instantiate();
    auto* controller = imp.GetObject().GetComponentInChildren<EnemyHealthbarController>(true);
    ASSERT_NE(controller, nullptr) << "the imp's template carries it";
    // No frame has run yet, so both references must already be set when Instantiate returns.
    EXPECT_EQ(controller->enemyCharacterView.Get(), &imp) << "found above";
    ASSERT_NE(controller->progressBar.Get(), nullptr) << "found below";
    Toolkit::ProgressBar& bar = *controller->progressBar;
    ui.world.Frames(2);
    EXPECT_FALSE(bar.GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(bar.GetCurrentProgress(), 1.0F);

    // Giving the enemy a target is what wakes it, and the canvas merely serves as one. The bar
    // must appear at once, without a frame in between.
    imp.SetActiveTarget(ui.canvas->GetTransform());
    EXPECT_TRUE(bar.GetObject().IsActive());
    // A quarter of the full health is lost, which leaves 1 - 0.25 = 0.75 on the bar.
    imp.GetDamageHandler()->HandleDamage(imp.GetDamageHandler()->MaxHealth() / 4);
    ui.RunSeconds(1.0);
    EXPECT_NEAR(bar.GetCurrentProgress(), 0.75F, 0.01F);

    // The damage is meant to exceed what is left. The controller is still read afterwards, so
    // death has to hide it and not destroy it on the spot.
    imp.GetDamageHandler()->HandleDamage(100000);
    EXPECT_FALSE(controller->GetObject().IsActiveSelf()) << "the whole controller, bar and all";
}

TEST_F(HudElements, EveryBossTimeMakesAPopUpThatGoesAfterItsRun) {
    auto& spawner = ui.Make<BossTimePopUpSpawner>("UI/Parts/Hud/BossTimePopUpSpawner");
    ui.world.Frames();
    // Counts afresh on each call, since pop-ups come and go between the checks.
    const auto popUps = [&spawner] { return spawner.GetObject().GetComponentsInChildren<BossTimePopUp>().size(); };
    Bus().Fire<BossTimeStarting>();
    ui.RunSeconds(0.2);
    Bus().Fire<BossTimeStarting>();
    ui.world.Frames();
    ASSERT_EQ(popUps(), 2U) << "side by side";
    const BossTimePopUp& first = *spawner.GetObject().GetComponentsInChildren<BossTimePopUp>().front();
    // Copied out because the pop-up it belongs to is gone after the next run.
    const float duration = first.duration;
    // The second pop-up started 0.2 seconds after the first. Now the first is duration + 0.1 old
    // and has gone, while the second is at duration - 0.1 and still runs; 0.4 more seconds end it
    // too.
    ui.RunSeconds(duration - 0.1);
    EXPECT_EQ(popUps(), 1U) << "the first has run";
    ui.RunSeconds(0.4);
    EXPECT_EQ(popUps(), 0U);
}

TEST_F(HudElements, LabelsShowTheLevelAValueAndAProgressThroughTheirFormatsAndTheCoinItsIcon) {
    // The level is set before the labels are made, so the description finds 3 when it starts.
    ui.GoTo(3);
    auto& labels = ui.Make("UI/Test/Labels");
    ui.world.Frames();
    const auto text = [&labels](std::string_view name) {
        return labels.FindChild(name)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Level"), "LEVEL 3!");

    auto* crystal = labels.GetComponentInChildren<FormattedLabel>();
    // Text() gives back the bare value, while the Text component shows it put into "Lv. {0}".
    crystal->SetString("7");
    EXPECT_EQ(crystal->Text(), "7");
    EXPECT_EQ(text("Crystal"), "Lv. 7");

    auto* bar = labels.GetComponentInChildren<Toolkit::ProgressBar>();
    // Halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Both fractions are
    // exact in a float, so they are true ties.
    for (const auto& [progress, shown] : std::vector<std::pair<float, std::string>>{
             {0.125F, "12%"}, {0.375F, "38%"}, {1.0F / 3.0F, "33%"}, {1.0F, "100%"}}) {
        bar->Init(progress);
        EXPECT_EQ(text("Share"), shown) << progress;
    }

    const auto coin =
        ui.world.Resolve<Framework::Icons>().Get<Services::WalletIcons>()->IconByType(Coin::SingleInstance());
    // Without this check a missing icon would equal a missing sprite and the comparison below
    // would pass.
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(labels.FindChild("Coin")->GetComponent<Engine::Image>()->GetSprite(), coin) << "the wallet's coin";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
