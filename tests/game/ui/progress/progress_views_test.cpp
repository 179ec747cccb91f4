/*
 * Checks how progress through levels, worlds and crystals is worked out and then drawn as bars,
 * icons, texts and colours. World() builds a new application from the levels and crystals a test
 * gives it, GoTo sets the level number, and a signal, a new view or a direct call turns that
 * number into progress. The level is set before the view is made or the signal sent, because the
 * result is taken from the number at that time. Timed fills are played by running the world for
 * some seconds and reading the widgets again.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/ui/progress/level_progress.h"
#include "game/ui/progress/splash_progress_bar.h"
#include "game/ui/progress/weapon_progress.h"
#include "game/ui/progress/world_progress.h"
#include "game/ui/ui_world.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {
namespace {

using Testing::LevelOf;
using Testing::PlainLevels;
using Testing::UiWorld;

/// The progress views in their own templates, each test over levels and crystals of its own.
class ProgressViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        // The weapon bar inside a window whose next button lies beside it.
        content->Write("UI/Test/Completed.json", R"({"name": "Completed", "children": [
          {"extends": "UI/Parts/Progress/WeaponProgressBar", "name": "Bar",
           "components": [{"type": "WeaponProgressBarView", "nextButton": "#next"}]},
          {"name": "Next", "id": "next"}]})");
        // With useWorldIndexes on, the row numbers levels within their world instead of over the
        // whole list.
        content->Write("UI/Test/WorldRow.json", R"({"extends": "UI/Parts/Progress/WorldProgressBar",
          "components": [{"type": "WorldProgressbar", "useWorldIndexes": true}]})");
        // The provider has a single plain point and none for special levels, which the hiding test
        // relies on through the level bar template below.
        content->Write("Settings/Test/PlainPoints.json", R"({"type": "LevelPointProvider",
          "points": ["UI/Parts/Progress/LevelPoint"], "progressBar": "UI/Parts/Progress/StageBar"})");
        content->Write("UI/Test/PlainLevelBar.json", R"({"extends": "UI/Parts/Progress/LevelProgressBar",
          "components": [{"type": "GameProgressBar", "levelPointProvider": "Settings/Test/PlainPoints"}]})");
        // Two colour steps, grey from 0 and green from 0.5, give the splash test a boundary of its
        // own to try.
        content->Write("UI/Test/Splash.json", R"({"extends": "Splash/SplashProgressBar",
          "components": [{"type": "SplashProgressBar", "progressColor": [
            {"minRequiredValue": 0, "color": "#808080"}, {"minRequiredValue": 0.5, "color": "#00FF00"}]}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // Replaces the test's application, so a reference returned by an earlier call is dead after
    // the next one. The filled counter is not reset and goes on counting over all worlds of the
    // same test.
    UiWorld& World(std::vector<LevelConfig> levels, std::vector<CrystalPickableConfig> crystals = {}) {
        // One application at a time: the old one goes first.
        ui.reset();
        // Assignment alone would construct the new world before destroying the old one, hence the
        // separate reset above.
        ui = std::make_unique<UiWorld>(*content, std::move(levels), std::move(crystals));
        ui->Bus().Subscribe<LevelCompletedProgressBarFilled>([this] { ++filled; });
        return *ui;
    }
    static std::string TextOf(const Engine::Object& object) {
        const auto* text = object.GetComponentInChildren<Engine::Text>(true);
        return text != nullptr ? text->GetText() : "<none>";
    }
    /// The numbers that the row's icons show, and whether each is marked done.
    static std::vector<std::string> Row(const WorldProgressbar& row) {
        // A star marks an icon whose selected picture is on: "7*" is level 7, passed or current,
        // and "9" is still ahead. An icon without a number gives an empty entry.
        std::vector<std::string> shown;
        for (const Engine::Ref<WorldProgressImage>& step : row.steps) {
            const bool done = step->CurrentSpecificationIcon.selected->GetObject().IsActiveSelf();
            shown.push_back(step->levelNumberText->GetText() + (done ? "*" : ""));
        }
        return shown;
    }
    // Gives the bars in the order the search finds them, which the tests read as left to right
    // along the row.
    static std::vector<float> Bars(const Engine::Object& root) {
        std::vector<float> progress;
        for (const Toolkit::ProgressBar* bar : root.GetComponentsInChildren<Toolkit::ProgressBar>()) {
            progress.push_back(bar->GetCurrentProgress());
        }
        return progress;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // A pointer, because each test builds its world late, from lists of its own.
    std::unique_ptr<UiWorld> ui;
    int filled = 0;
};

std::unique_ptr<Testing::ContentCopy> ProgressViews::content;

TEST_F(ProgressViews, TheWeaponBarLeadsFromOneNewCrystalLevelToTheNext) {
    struct Step {
        float previous;
        float current;
        std::string target;
    };
    // Step i belongs to level i + 1, so the list must begin at level 1 and leave out none. One
    // world serves the whole run, and each LevelStarted makes the bar compute its numbers again
    // for the level set just before.
    const auto run = [this](std::vector<CrystalPickableConfig> crystals, int levels, const std::vector<Step>& steps) {
        UiWorld& world = World(PlainLevels(levels), std::move(crystals));
        auto& bar = world.world.Resolve<WeaponProgressBar>();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            world.GoTo(level);
            world.Bus().Fire<LevelStarted>();
            EXPECT_NEAR(bar.PreviousProgress, steps[i].previous, 1e-5F) << "level " << level;
            EXPECT_NEAR(bar.CurrentProgress, steps[i].current, 1e-5F) << "level " << level;
            EXPECT_EQ(bar.ProgressTargetId, steps[i].target) << "level " << level;
        }
    };
    // From L1 to L4 there are three levels to win, so levels 2, 3 and 4 add a third each. In the
    // second run the way from L4 to L9 is five levels, so levels 5 and 6 add 0.2 each; L6 then
    // gives Thunder again, and the three levels from there to L9 count in thirds from 0.
    const float third = 1.0F / 3.0F;
    run({{"L1", "CrystalIce"}, {"L4", "CrystalThunder"}, {"L7", "CrystalFire"}}, 8,
        {{0, 1, "CrystalIce"},
         {0, third, "CrystalThunder"},
         {third, 2 * third, "CrystalThunder"},
         {2 * third, 1, "CrystalThunder"},
         {0, third, "CrystalFire"},
         {third, 2 * third, "CrystalFire"},
         {2 * third, 1, "CrystalFire"},
         {0, 0, ""}});
    // A level that gives the last crystal again ends no way.
    run({{"L1", "CrystalIce"}, {"L4", "CrystalThunder"}, {"L6", "CrystalThunder"}, {"L9", "CrystalFire"}}, 9,
        {{0, 1, "CrystalIce"},
         {0, third, "CrystalThunder"},
         {third, 2 * third, "CrystalThunder"},
         {2 * third, 1, "CrystalThunder"},
         {0, 0.2F, "CrystalFire"},
         {0.2F, 0.4F, "CrystalFire"},
         {0, third, "CrystalFire"},
         {third, 2 * third, "CrystalFire"},
         {2 * third, 1, "CrystalFire"}});

    // The level-completed window sees the level just won, before the number moves on.
    UiWorld& world = World(PlainLevels(4), {{"L1", "CrystalIce"}, {"L4", "CrystalThunder"}});
    // Level 3 is the second of the three steps to L4, hence 2/3. Had the number already moved on
    // to 4, the result would be 1.
    world.GoTo(3);
    world.Bus().Fire<LevelCompleting>();
    EXPECT_NEAR(world.world.Resolve<WeaponProgressBar>().CurrentProgress, 2 * third, 1e-5F);
}

TEST_F(ProgressViews, TheFirstLevelsBarFillsToAHundredPercentSoundsOnceAndThenShowsTheNextButton) {
    UiWorld& world = World(PlainLevels(3), {{"L1", "CrystalIce"}, {"L3", "CrystalThunder"}});
    // No GoTo is needed, as a new world stands at level 1. L1 gives a crystal itself, so the bar
    // has its whole way, 0 to 1, to fill in one go.
    world.Bus().Fire<LevelStarted>();
    auto& window = world.Make("UI/Test/Completed");
    auto& view = *window.GetComponentInChildren<WeaponProgressBarView>();
    Engine::Object& next = *window.FindChild("Next");
    // Read before the first frame: the next button must not flash up while the window settles.
    EXPECT_FALSE(next.IsActiveSelf()) << "hidden as the window is made";
    world.world.Frames();
    EXPECT_EQ(view.fillText->GetText(), "0%");
    EXPECT_EQ(view.targetDescription->GetText(), "ICE CRYSTAL");
    const auto ice = std::ranges::find(view.progressIcons, "CrystalIce", &ProgressTargetIcon::id);
    // Stops the test before the end iterator is dereferenced, should the view have no icon for the
    // crystal.
    ASSERT_NE(ice, view.progressIcons.end());
    EXPECT_EQ(view.targetIconPlaceholder->GetSprite(), ice->icon);

    // Half way through the fill nothing may have been announced yet, neither the signal nor the
    // haptic nor the next button.
    world.RunSeconds(view.progressBar->progressDuration * 0.5);
    EXPECT_FALSE(next.IsActiveSelf());
    EXPECT_EQ(filled, 0);
    const std::string haptic = "LightImpact";  // the template's sound "Progress" comes with it
    EXPECT_EQ(world.world.CountJournalled(haptic), 0);
    // The second half plus a tenth of a second, so that the fill's last frame and what follows
    // from it are over.
    world.RunSeconds(view.progressBar->progressDuration * 0.5 + 0.1);
    EXPECT_EQ(view.fillText->GetText(), "100%");
    EXPECT_EQ(filled, 1) << "the confetti's signal, once";
    EXPECT_EQ(world.world.CountJournalled(haptic), 1) << "the sound with its haptic, once";
    EXPECT_TRUE(next.IsActiveSelf());
    EXPECT_TRUE(view.uiBody->GetObject().IsActiveSelf());
}

TEST_F(ProgressViews, TheWeaponBarCountsWholePercentsAndWithoutACrystalAheadGivesWayAtOnce) {
    UiWorld& world = World(PlainLevels(3), {{"L1", "CrystalIce"}, {"L3", "CrystalThunder"}});
    auto& progress = world.world.Resolve<WeaponProgressBar>();
    // The numbers are set by hand and no LevelStarted is sent, because that signal would compute
    // them again and overwrite these.
    progress.PreviousProgress = 0.125F;
    progress.CurrentProgress = 1.0F / 3.0F;
    progress.ProgressTargetId = "CrystalThunder";
    auto& window = world.Make("UI/Test/Completed");
    auto& view = *window.GetComponentInChildren<WeaponProgressBarView>();
    world.world.Frames();
    EXPECT_EQ(view.fillText->GetText(), "12%") << "12.5 goes to the even neighbour";
    world.RunSeconds(view.progressBar->progressDuration + 0.1);
    EXPECT_EQ(view.fillText->GetText(), "33%");
    // The fill stops at a third, so no signal is sent, yet the next button appears all the same:
    // it waits for the end of the fill, not for a full bar.
    EXPECT_EQ(filled, 0) << "not full";
    EXPECT_TRUE(window.FindChild("Next")->IsActiveSelf());

    for (const std::string target : {"", "CrystalUnknown"}) {
        progress.ProgressTargetId = target;
        auto& empty = world.Make("UI/Test/Completed");
        world.world.Frames();
        EXPECT_FALSE(empty.FindChild("Bar")->IsActiveSelf()) << "'" << target << "': the bar hides";
        EXPECT_TRUE(empty.FindChild("Next")->IsActiveSelf()) << "'" << target << "': the player goes on at once";
    }
    // Gives a fill running behind a hidden bar the time to finish, so that a late signal would be
    // counted.
    world.RunSeconds(2.0);
    EXPECT_EQ(filled, 0);
}

TEST_F(ProgressViews, TheVipViewCountsLevelsInFivesAndIsCompleteOnEveryFifth) {
    UiWorld& world = World(PlainLevels(12));
    struct Case {
        int level;
        float start;
        float target;
        bool completes;
    };
    // Level 7 is the second of its five, so it goes from 1/5 to 2/5. Level 10 is the fifth and
    // goes from 0.8 to 1, which completes the count, and level 11 begins again at 0.
    for (const Case& step : {Case{7, 0.2F, 0.4F, false}, Case{10, 0.8F, 1.0F, true}, Case{11, 0.0F, 0.2F, false}}) {
        world.GoTo(step.level);
        // A new view for each level, made after GoTo. Init is called directly, so the start value
        // is there without a frame having run.
        auto& view = *world.Make("UI/Parts/Progress/VipWeaponProgress").GetComponent<VipWeaponProgressView>();
        view.Init();
        EXPECT_NEAR(view.progressBar->GetCurrentProgress(), step.start, 1e-5F) << step.level;
        EXPECT_NEAR(view.targetNormalizedProgress, step.target, 1e-5F) << step.level;
        // The task is held until it is done, and its result is read only after RunUntil has
        // confirmed that. The result says whether this level completes a five.
        const Engine::Task<bool> fill = view.FillCurrentProgress();
        ASSERT_TRUE(world.world.RunUntil(fill));
        EXPECT_EQ(fill.GetResult(), step.completes) << step.level;
        EXPECT_NEAR(view.progressBar->GetCurrentProgress(), step.target, 1e-5F) << step.level;
    }
}

TEST_F(ProgressViews, TheGlobalRowShowsThePageOfTheCurrentLevelAndFillsTheBarsUpToIt) {
    std::vector<LevelConfig> levels = PlainLevels(8);
    // Index 7 is level 8, as levels count from 1 and the list from 0.
    levels[7].Specifications = {LevelSpecifications::Boss};
    UiWorld& world = World(std::move(levels));
    world.GoTo(7);
    auto& row = *world.Make("UI/Parts/Progress/WorldProgressBar").GetComponent<WorldProgressbar>();
    world.world.Frames();
    // The expected rows are written for pages of five: level 7 lies on the page from 6 to 10.
    // Another length in the template would make them meaningless.
    ASSERT_EQ(row.maxProgressListLength, 5);
    // Level 8 is the boss; past the eight configs the row goes round them again, so 9 and 10 are plain.
    EXPECT_EQ(Row(row), (std::vector<std::string>{"6*", "7*", "", "9", "10"}));
    const WorldProgressImage& boss = *row.steps[2];
    EXPECT_TRUE(boss.glow->GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(boss.GetTransform().GetLocalScale().x, WorldProgressImage::specificIconScale);
    EXPECT_FALSE(row.steps[3]->glow->GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(row.steps[3]->GetTransform().GetLocalScale().x, 1.0F);
    // Five icons have four bars between them. The values are compared exactly, so the time must be
    // enough for the fill to end on 1.
    world.RunSeconds(1.5);
    EXPECT_EQ(Bars(row.spawnRoot->GetObject()), (std::vector<float>{1, 0, 0, 0})) << "only the bar from 6 to 7";
}

TEST_F(ProgressViews, TheWorldRowShowsTheLastWholePageOfItsWorldOnAPartialLastPage) {
    // Two levels of another world come first, so the number within the world is the global one
    // less 2, and level 13 is the eleventh.
    std::vector<LevelConfig> levels{LevelOf("Other1", {}, "World_2"), LevelOf("Other2", {}, "World_2")};
    for (int i = 1; i <= 12; ++i) {
        levels.push_back(LevelOf("W" + std::to_string(i)));
    }
    UiWorld& world = World(std::move(levels));
    world.GoTo(13);  // the eleventh of its world
    auto& row = *world.Make("UI/Test/WorldRow").GetComponent<WorldProgressbar>();
    world.world.Frames();
    // Twelve levels in fives leave 11 and 12 as a partial page. The row is moved back to end on
    // the last level, 12 - 5 + 1 = 8, and so stays full; 8 to 11 are done.
    EXPECT_EQ(Row(row), (std::vector<std::string>{"8*", "9*", "10*", "11*", "12"}));
    world.RunSeconds(1.5);
    EXPECT_EQ(Bars(row.spawnRoot->GetObject()), (std::vector<float>{1, 1, 1, 0}));
}

TEST_F(ProgressViews, TheLevelIconsGoRoundTheConfigsAndABossBeforeAChestGetsTheBossIcon) {
    std::vector<LevelConfig> levels = PlainLevels(40);
    // The chest is listed first and the boss second, so the boss icon expected below shows that
    // the first entry does not simply win.
    levels[1].Specifications = {LevelSpecifications::Chest, LevelSpecifications::Boss};
    UiWorld& world = World(std::move(levels));
    // One past the forty configs: level 41 takes index 0 again and level 42, the next one, takes
    // index 1 with the boss.
    world.GoTo(41);
    auto& icons = *world.Make("UI/Parts/Progress/LevelIcons").GetComponent<ProgressLevelIconsController>();
    world.world.Frames();
    const std::vector<WorldProgressImage*> made =
        icons.spawnRoot->GetObject().GetComponentsInChildren<WorldProgressImage>();
    // Makes the two index accesses below valid. The current level's icon comes first and the next
    // level's second.
    ASSERT_EQ(made.size(), 2U);
    const WorldProgressImage& current = *made[0];
    const WorldProgressImage& next = *made[1];
    EXPECT_EQ(current.levelNumberText->GetText(), "41") << "the first config's plain icon";
    EXPECT_TRUE(current.CurrentSpecificationIcon.selected->GetObject().IsActiveSelf());
    EXPECT_EQ(next.CurrentSpecificationIcon.specification, LevelSpecifications::Boss) << "the second config's";
    EXPECT_EQ(next.levelNumberText->GetText(), "");
    EXPECT_FALSE(next.CurrentSpecificationIcon.selected->GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(next.GetTransform().GetLocalScale().x, 1.0F) << "not enlarged here";
    // The icon must take over the anchors, the position and the size of its placeholder; with one
    // of them left out it would be drawn in another place or size.
    auto& placed = *next.GetObject().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(placed.GetAnchorMin(), icons.nextLevelIconPosition->GetAnchorMin());
    EXPECT_EQ(placed.GetAnchoredPosition(), icons.nextLevelIconPosition->GetAnchoredPosition());
    EXPECT_EQ(placed.GetSize(), icons.nextLevelIconPosition->GetSize());
}

TEST_F(ProgressViews, TheLevelBarFillsWithThePassedPointsAndWidensToItsGroupOnAWin) {
    std::vector<LevelConfig> levels = PlainLevels(12);
    // Index 8 is level 9, which is not among the two points shown during play and turns up only in
    // the wider group after the win.
    levels[8].Specifications = {LevelSpecifications::Chest, LevelSpecifications::Boss};
    UiWorld& world = World(std::move(levels));
    world.GoTo(7);
    auto& bar = *world.Make("UI/Parts/Progress/LevelProgressBar").GetComponent<GameProgressBar>();
    world.world.Frames();
    bar.ActivateGameProgressBar();
    Toolkit::StagedProgressBar& stages = *bar.stagedProgressBar;
    // Reads the points anew each time, since the win replaces them. The cast to a reference throws
    // if a point is not a LevelPoint, which fails the test instead of reading a wrong type.
    const auto titles = [&stages] {
        std::vector<std::string> shown;
        for (const Engine::Ref<Toolkit::StagePoint>& point : stages.GetPoints()) {
            const auto& level = dynamic_cast<const LevelPoint&>(*point);
            shown.push_back(level.LevelSpecifications == LevelSpecifications::None ? level.title->GetText() : "boss");
        }
        return shown;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"7", "8"}));
    ASSERT_EQ(stages.GetProgresses().size(), 1U);

    world.Bus().Fire(LevelProgressChanged{0.5F});
    // A step of 0.0004 is dropped and the stored value stays at 0.5.
    world.Bus().Fire(LevelProgressChanged{0.5004F});
    EXPECT_FLOAT_EQ(bar.lastUpdateProgress, 0.5F) << "too small a change to show";
    world.RunSeconds(1.0);
    EXPECT_NEAR(stages.GetProgresses()[0]->GetCurrentProgress(), 0.5F, 1e-4F);

    world.Bus().Fire<LevelCompleting>();
    // 0.9 and then 0.2 seconds straddle the one-second wait: the old pair still stands at 0.9 and
    // the group of five, 6 to 10, is there at 1.1.
    world.RunSeconds(0.9);
    EXPECT_EQ(stages.GetPoints().size(), 2U) << "a second after the win";
    world.RunSeconds(0.2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"6", "7", "8", "boss", "10"}));
    // Stages count from 0 at the bar from 6 to 7, so stage 1 is the bar from 7 to 8, the level
    // just won. It fills next, while the bar after it stays empty.
    EXPECT_EQ(stages.GetCurrentStage(), 1);
    EXPECT_FLOAT_EQ(stages.GetProgresses()[0]->GetCurrentProgress(), 1.0F) << "from 6 to 7, passed";
    world.RunSeconds(bar.onCompleteFillBarDuration + 1.0);
    EXPECT_NEAR(stages.GetProgresses()[1]->GetCurrentProgress(), 1.0F, 1e-4F);
    EXPECT_FLOAT_EQ(stages.GetProgresses()[2]->GetCurrentProgress(), 0.0F);
}

TEST_F(ProgressViews, ALevelBarWithoutAPointForItsLevelHidesAndTheLevelGoesOn) {
    std::vector<LevelConfig> levels = PlainLevels(3);
    // Level 2 is the boss. The world stands at level 1, whose bar also needs a point for the next
    // level, and the plain provider has none to give.
    levels[1].Specifications = {LevelSpecifications::Boss};
    UiWorld& world = World(std::move(levels));
    auto& bar = *world.Make("UI/Test/PlainLevelBar").GetComponent<GameProgressBar>();
    world.world.Frames();
    bar.ActivateGameProgressBar();
    EXPECT_FALSE(bar.stagedProgressBar->GetObject().IsActiveSelf());
    EXPECT_TRUE(world.world.log.Contains(Engine::Log::Level::Error, "No point stands for Boss levels"));
    // The one expected error is removed, so that the last check sees only errors raised by the
    // later signals.
    world.world.log.Clear();
    world.Bus().Fire(LevelProgressChanged{0.5F});
    world.Bus().Fire<LevelCompleting>();
    // Runs well past the one-second wait after a win, so the step that would widen the bar has its
    // chance to go wrong.
    world.RunSeconds(3.5);
    EXPECT_TRUE(world.world.log.GetTexts(Engine::Log::Level::Error).empty()) << "nothing more goes wrong";
}

TEST_F(ProgressViews, TheSplashBarWidensFromItsMinimumAndTakesTheColourOfTheStepReached) {
    UiWorld& world = World(PlainLevels(1));
    auto& splash = *world.Make("UI/Test/Splash").GetComponent<SplashProgressBar>();
    world.world.Frames();
    // The full width is taken from the body after the first frames, and the fill starts at 7
    // percent of it: a body 200 wide would begin with a fill of 14.
    const float full = splash.body->GetRect().width;
    EXPECT_NEAR(splash.fillTransform->GetSizeDelta().x, full * 0.07F, 0.01F);
    splash.SetCurrentProgressTo(0.49F);
    EXPECT_EQ(splash.fillImage->GetColor(), *Engine::Color::FromHex("#808080"));
    // A step's minimum belongs to the step: 0.49 is still grey and exactly 0.5 is already green.
    splash.SetCurrentProgressTo(0.5F);
    EXPECT_EQ(splash.fillImage->GetColor(), *Engine::Color::FromHex("#00FF00"));

    // The task is kept in a local while the world runs it. At progress 1 the fill has the body's
    // whole width, so the minimum is not added on top.
    const Engine::Task<> move = splash.UpdateProgressTo(1.0F);
    ASSERT_TRUE(world.world.RunUntil(move, 1.0));
    EXPECT_FLOAT_EQ(splash.CurrentProgress(), 1.0F);
    EXPECT_NEAR(splash.fillTransform->GetSizeDelta().x, full, 0.01F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
