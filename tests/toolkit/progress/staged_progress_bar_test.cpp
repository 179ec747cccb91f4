/*
 * Checks how a staged bar builds a row of markers with progress bars between them, and how it
 * fills the row for the current level. The fixture writes two small templates to a temporary
 * folder, and Stages hands them out while noting each level asked for, so both the row and the
 * order of requests can be compared. A test calls Init with the provider and the stage count, then
 * InitStages with a range of levels, and only then ShowCurrentStages or UpdateCurrentStage.
 */
#include "toolkit/progress/staged_progress_bar.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/progress/progress_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

/// A marker that only keeps its state.
class Marker final : public StagePoint {
public:
    static void Describe(Engine::TypeBuilder<Marker>& type) { type.Base<StagePoint>(); }

    void SetActive() override { SetCurrentState(PointState::Active); }
    void SetInactive() override { SetCurrentState(PointState::Inactive); }
    void SetCompleted() override { SetCurrentState(PointState::Completed); }

protected:
    PointState GetCurrentState() const override { return state; }
    void SetCurrentState(PointState value) override { state = value; }

private:
    PointState state = PointState::Inactive;
};

/// The same two templates for every level, and a note of the levels asked for.
class Stages final : public IStageProgressPointsProvider {
public:
    Engine::Template<StagePoint> GetPointFor(int levelNumber) const override {
        asked.push_back("point " + std::to_string(levelNumber));
        return Engine::Resources::LoadTemplate<StagePoint>("UI/Marker");
    }
    Engine::Template<ProgressBar> GetBarFor(int levelNumber) const override {
        asked.push_back("bar " + std::to_string(levelNumber));
        return Engine::Resources::LoadTemplate<ProgressBar>("UI/StageBar");
    }

    // Mutable because the provider's getters are const but still have to note each request.
    mutable std::vector<std::string> asked;
};

class StagedProgressBars : public ::testing::Test {
protected:
    // The members, content among them, are built before this body runs. The types and template
    // files are therefore added afterwards, but still before a test first asks for a template.
    StagedProgressBars() {
        AddProgressTypes(types);
        Engine::AddUiTypes(types);
        types.Add<Marker>();
        Engine::WriteFile(folder / "UI/Marker.json", R"({"name": "Marker", "components": [{"type": "Marker"}]})");
        Engine::WriteFile(folder / "UI/StageBar.json", R"({"name": "StageBar", "components": [
            {"type": "Image", "id": "fill", "imageType": "Filled"},
            {"type": "ImageFillProgressBar", "fillImage": "#fill"}]})");
        tweens.Attach(app.loop);
    }

    /// "M" for a marker and "B" for a bar, in child order; each must be the list's next.
    std::string Row() const {
        // Children and lists are walked side by side, each list with its own counter. A child
        // without a StagePoint is taken for a bar, and at() throws if the row has more children
        // than the lists have entries.
        std::string row;
        std::size_t point = 0;
        std::size_t progress = 0;
        for (std::size_t i = 0; i < staged.GetObject().GetChildCount(); ++i) {
            const Engine::Object& child = staged.GetObject().GetChild(i);
            if (child.GetComponent<StagePoint>() != nullptr) {
                EXPECT_EQ(staged.GetPoints().at(point++).Get(), child.GetComponent<StagePoint>());
                row += 'M';
            } else {
                EXPECT_EQ(staged.GetProgresses().at(progress++).Get(), child.GetComponent<ProgressBar>());
                row += 'B';
            }
        }
        return row;
    }
    float Progress(std::size_t bar) const { return staged.GetProgresses().at(bar)->GetCurrentProgress(); }

    // The folder and the types come before the content that is built from them, and so are
    // destroyed after it.
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    Engine::Tweens tweens{app.GetClock()};
    const Engine::Content content{folder.Get(), types};
    std::shared_ptr<Stages> stages = std::make_shared<Stages>();
    StagedProgressBar& staged = Engine::CreateObject("Staged").AddComponent<StagedProgressBar>();
};

TEST_F(StagedProgressBars, ALevelStartsWithItsMarkerItsBarAndTheNextMarker) {
    staged.Init(stages, 5, 0);
    // The end of the range is exclusive: 7 to 9 gives markers for 7 and 8 and one bar between
    // them, while 3 to 4 below gives a single marker.
    staged.InitStages(7, 9);
    EXPECT_EQ(Row(), "MBM");
    EXPECT_EQ(stages->asked, (std::vector<std::string>{"point 7", "bar 7", "point 8"}));
    EXPECT_EQ(staged.GetCurrentLevel(), 7);

    // The second Init starts the lists afresh, or the three entries of the first row would still
    // be counted below.
    staged.Init(stages, 5, 0);
    staged.InitStages(3, 4);
    EXPECT_TRUE(staged.GetProgresses().empty()) << "One level gives one marker and no bar.";
    EXPECT_EQ(staged.GetPoints().size(), 1U);
}

TEST_F(StagedProgressBars, TheRunOfTheRunningLevelFillsThePassedStagesAndAnimatesTheCurrentOne) {
    struct Case {
        int level;
        int stage;
        std::vector<std::string> added;
    };
    // Each run has five levels. Level 7 is the second of 6 to 10, hence stage 1; level 5 opens 5
    // to 9, hence stage 0; level 4 is the fourth of 1 to 5, hence stage 3. InitStages has already
    // made the level and its successor, so only the other three are added: first downwards from
    // the level, then upwards.
    const std::vector<Case> cases{
        {7, 1, {"point 6", "bar 6", "point 9", "bar 9", "point 10", "bar 10"}},
        {5, 0, {"point 7", "bar 7", "point 8", "bar 8", "point 9", "bar 9"}},
        {4, 3, {"point 3", "bar 3", "point 2", "bar 2", "point 1", "bar 1"}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.level);
        // The cases share one staged bar, so the old row is removed before the next is built and
        // Row() sees only new children. Going from the last child to the first keeps the remaining
        // indices valid while children vanish.
        for (std::size_t i = staged.GetObject().GetChildCount(); i > 0; --i) {
            app.world.DestroyImmediate(staged.GetObject().GetChild(i - 1));
        }
        staged.Init(stages, 5, 0);
        staged.InitStages(run.level, run.level + 2);
        // Drops the requests made by InitStages, so that the comparison covers only what
        // ShowCurrentStages adds.
        stages->asked.clear();
        staged.ShowCurrentStages();
        EXPECT_EQ(stages->asked, run.added);
        EXPECT_EQ(staged.GetCurrentStage(), run.stage);
        EXPECT_EQ(Row(), "MBMBMBMBM") << "Five markers with a bar between each two.";
        // Bars before the current stage are full, the current one and those after it empty. For
        // level 7 at stage 1 that is 1, 0, 0, 0.
        for (int bar = 0; bar < 4; ++bar) {
            EXPECT_EQ(Progress(static_cast<std::size_t>(bar)), bar < run.stage ? 1.0F : 0.0F) << "bar " << bar;
        }
        staged.UpdateCurrentStage(1.0F);
        app.RunFor(0.6);
        EXPECT_EQ(Progress(static_cast<std::size_t>(run.stage)), 1.0F);
    }
}

TEST_F(StagedProgressBars, AStageWithoutABarAndARowWithoutStagesAreRefused) {
    EXPECT_THROW(staged.Init(stages, 0, 0), Engine::Error);
    staged.Init(stages, 5, 0);
    // A single level has no bar, so there is nothing for the update to animate.
    staged.InitStages(3, 4);
    EXPECT_THROW(staged.UpdateCurrentStage(1.0F), Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
