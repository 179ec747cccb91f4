/*
 * Shows a level's end on a staged progress bar whose markers are tinted by their state. The
 * provider gives out one marker template and one bar template whatever the level, and the run
 * takes the bar through two views a second apart. After each change of view the markers are
 * numbered and tinted afresh from the level and stage that the bar itself reports.
 */
#include "dev/showcase/showcase_stages.h"

#include <string>

#include "engine/assets/settings_asset.h"
#include "engine/async/waits.h"

namespace Kestrova::Dev {

using Vortane::Toolkit::PointState;

void ShowcaseStagePoint::Describe(Engine::TypeBuilder<ShowcaseStagePoint>& type) {
    type.Base<StagePoint>()
        .Field("disc", &ShowcaseStagePoint::disc)
        .Field("activeColor", &ShowcaseStagePoint::activeColor)
        .Field("inactiveColor", &ShowcaseStagePoint::inactiveColor)
        .Field("completedColor", &ShowcaseStagePoint::completedColor);
}

void ShowcaseStagePoint::SetCurrentState(PointState value) {
    // The state is kept even without a disc, so GetCurrentState does not depend on there being a
    // picture.
    state = value;
    if (disc) {
        disc->SetTint(value == PointState::Active      ? activeColor
                      : value == PointState::Completed ? completedColor
                                                       : inactiveColor);
    }
}

void ShowcaseStages::Describe(Engine::TypeBuilder<ShowcaseStages>& type) {
    type.Field("point", &ShowcaseStages::point).Field("bar", &ShowcaseStages::bar);
}

Engine::Template<Vortane::Toolkit::StagePoint> ShowcaseStages::GetPointFor(int /*levelNumber*/) const {
    return point;
}

Engine::Template<Vortane::Toolkit::ProgressBar> ShowcaseStages::GetBarFor(int /*levelNumber*/) const {
    return bar;
}

void ShowcaseStagedRun::Describe(Engine::TypeBuilder<ShowcaseStagedRun>& type) {
    type.Field("staged", &ShowcaseStagedRun::staged)
        .Field("stages", &ShowcaseStagedRun::stages)
        .Field("level", &ShowcaseStagedRun::level)
        .Field("stagesPerBar", &ShowcaseStagedRun::stagesPerBar);
}

Engine::Routine ShowcaseStagedRun::Play() {
    staged->Init(stages, stagesPerBar, 0);
    staged->InitStages(level, level + 2);
    Mark();
    co_await Engine::Seconds(1.0);
    staged->ShowCurrentStages();
    // The markers now stand for another span of levels, so they are marked again before the bar
    // starts to fill.
    Mark();
    staged->UpdateCurrentStage(1.0F);
}

void ShowcaseStagedRun::Mark() {
    // The level of the first marker is the current level less its stage. At level 7 and stage 2 it
    // is 5, so of five markers 5 and 6 show as completed, 7 as active, and 8 and 9 as inactive.
    const int first = staged->GetCurrentLevel() - staged->GetCurrentStage();
    const auto& points = staged->GetPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int shown = first + static_cast<int>(i);
        points[i]->UpdateTitle(std::to_string(shown));
        if (shown < staged->GetCurrentLevel()) {
            points[i]->SetCompleted();
        } else if (shown == staged->GetCurrentLevel()) {
            points[i]->SetActive();
        } else {
            points[i]->SetInactive();
        }
    }
}

}  // namespace Kestrova::Dev
