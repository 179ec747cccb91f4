/*
 * Builds a row of level markers joined by bars and tracks which bar is current. Init supplies the
 * provider and must come first; InitStages then lays out the initial row, and ShowCurrentStages
 * can widen it. The points and progresses lists follow level order, so currentStage serves
 * directly as an index into progresses.
 */
#include "toolkit/progress/staged_progress_bar.h"

#include "engine/ui/text.h"

namespace Kestrova::Vortane::Toolkit {

void StagePoint::UpdateTitle(const std::string& value) {
    title->SetText(value);
}

void StagedProgressBar::Init(std::shared_ptr<const IStageProgressPointsProvider> provider, int perBar, int stage) {
    // Checked before anything is assigned, so a rejected call leaves the bar unchanged;
    // ShowCurrentStages later divides by this count.
    if (perBar < 1) {
        throw Engine::Error(Engine::Format("The staged bar on '{0}' needs at least one stage per bar, not {1}.",
                                           GetObject().GetName(), perBar));
    }
    stageProgressProvider = std::move(provider);
    stagesPerBar = perBar;
    currentStage = stage;
    points.clear();
    progresses.clear();
}

const IStageProgressPointsProvider& StagedProgressBar::GetProvider() const {
    if (!stageProgressProvider) {
        throw Engine::Error(
            Engine::Format("The staged bar on '{0}' has no provider: call Init first.", GetObject().GetName()));
    }
    return *stageProgressProvider;
}

StagePoint& StagedProgressBar::MakePoint(int level) {
    StagePoint& point = GetProvider().GetPointFor(level).Instantiate({.parent = &GetObject()});
    GetProvider().PreparePoint(point, level);
    return point;
}

void StagedProgressBar::InitStages(int fromInclusive, int toExclusive) {
    const Engine::InstantiateOptions under{.parent = &GetObject()};
    // currentStage counts from the first level shown: InitStages(5, 8) at stage 1 makes 6 the
    // running level, with markers 5 to 7, two bars, and the first bar full.
    currentLevel = fromInclusive + currentStage;
    for (int level = fromInclusive; level < toExclusive; ++level) {
        points.emplace_back(MakePoint(level));
        if (level != toExclusive - 1) {
            progresses.emplace_back(GetProvider().GetBarFor(level).Instantiate(under));
        }
    }
    FillPassedStages();
}

void StagedProgressBar::ShowCurrentStages() {
    const int remainder = currentLevel % stagesPerBar;
    currentStage = remainder != 0 ? remainder - 1 : 0;
    // With 5 stages per bar and level 7, the remainder 2 gives stage 1 and the range 6 to 10.
    ShowStages(currentLevel - currentStage, stagesPerBar + currentLevel - currentStage - 1);
}

// Expects the row to hold just the running level and the next one, as after InitStages(7, 9) at
// stage 0. Showing 6 to 10 then adds level 6 in front and 9 and 10 behind.
void StagedProgressBar::ShowStages(int from, int to) {
    const Engine::InstantiateOptions under{.parent = &GetObject()};
    // Walks downwards, since each insertion at the front must precede the last. The bar moves
    // first and the marker second, which leaves the marker ahead of its bar.
    for (int k = 1; k <= currentLevel - from; ++k) {
        const int level = currentLevel - k;
        StagePoint& point = MakePoint(level);
        ProgressBar& bar = GetProvider().GetBarFor(level).Instantiate(under);
        bar.GetObject().SetAsFirstSibling();
        point.GetObject().SetAsFirstSibling();
        points.emplace(points.begin(), point);
        progresses.emplace(progresses.begin(), bar);
    }
    for (int level = currentLevel + 2; level <= to; ++level) {
        StagePoint& point = MakePoint(level);
        ProgressBar& bar = GetProvider().GetBarFor(level).Instantiate(under);
        // Here the bar goes last before the marker does, so it sits between the previous marker
        // and the new one.
        bar.GetObject().SetAsLastSibling();
        point.GetObject().SetAsLastSibling();
        points.emplace_back(point);
        progresses.emplace_back(bar);
    }
    FillPassedStages();
}

void StagedProgressBar::FillPassedStages() {
    // The second bound matters when currentStage exceeds the number of bars.
    for (int i = 0; i < currentStage && i < static_cast<int>(progresses.size()); ++i) {
        progresses[static_cast<std::size_t>(i)]->Init(1.0F);
    }
}

void StagedProgressBar::UpdateCurrentStage(float newProgress) {
    // Three markers have two bars, so stages 0 and 1 pass and stage 2 throws.
    if (currentStage < 0 || currentStage >= static_cast<int>(progresses.size())) {
        throw Engine::Error(Engine::Format("The staged bar on '{0}' has no bar for its current stage {1}.",
                                           GetObject().GetName(), currentStage));
    }
    progresses[static_cast<std::size_t>(currentStage)]->UpdateProgressTo(newProgress);
}

}  // namespace Kestrova::Vortane::Toolkit
