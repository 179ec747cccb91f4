#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/asset.h"
#include "engine/ui/text.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Toolkit {

enum class PointState : std::uint8_t { Active = 0, Inactive = 1, Completed = 2 };

/// A marker of one level in a staged bar, with a title; its looks in the three states are its subclass's.
class StagePoint : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StagePoint>& type) { type.Field("title", &StagePoint::title); }

    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
    virtual void SetCompleted() = 0;
    /// Sets the title's text.
    virtual void UpdateTitle(const std::string& value);

    Engine::Ref<Engine::Text> title;

protected:
    virtual PointState GetCurrentState() const = 0;
    virtual void SetCurrentState(PointState state) = 0;
};

/// Where a staged bar takes the templates of its markers and bars, level by level.
class IStageProgressPointsProvider : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<IStageProgressPointsProvider>& type) { (void)type; }

    virtual Engine::Template<StagePoint> GetPointFor(int levelNumber) const = 0;
    virtual Engine::Template<ProgressBar> GetBarFor(int levelNumber) const = 0;
    /// Dresses the marker made from GetPointFor's template for the level, since templates never change: a title
    /// that depends on the level, say. Does nothing unless a provider overrides it.
    virtual void PreparePoint(StagePoint& point, int levelNumber) const {
        (void)point;
        (void)levelNumber;
    }
};

/// A row of level markers with a bar between each two, built under its object from a provider's templates; the bar
/// after the running level's marker is the current stage.
class StagedProgressBar final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StagedProgressBar>& type) { (void)type; }

    /// Starts over with empty lists; markers made before stay where they are. Throws Error for fewer than one
    /// stage per bar.
    void Init(std::shared_ptr<const IStageProgressPointsProvider> provider, int stagesPerBar, int currentStage);
    /// A marker for each level from `fromInclusive` to before `toExclusive`, with a bar after each but the last,
    /// and the bars before the current stage full.
    void InitStages(int fromInclusive, int toExclusive);
    /// Widens the row to the run of stagesPerBar levels that holds the running level.
    void ShowCurrentStages();
    /// Adds the markers and bars before the running level from `from`, and after the next one up to `to`.
    void ShowStages(int from, int to);
    /// Animates the current stage's bar, over its own duration; nobody awaits it. Throws Error when the current
    /// stage has no bar.
    void UpdateCurrentStage(float newProgress);

    const std::vector<Engine::Ref<StagePoint>>& GetPoints() const { return points; }
    const std::vector<Engine::Ref<ProgressBar>>& GetProgresses() const { return progresses; }
    int GetCurrentStage() const { return currentStage; }
    int GetCurrentLevel() const { return currentLevel; }

private:
    const IStageProgressPointsProvider& GetProvider() const;
    /// The level's marker under this object, dressed by the provider.
    StagePoint& MakePoint(int level);
    void FillPassedStages();

    std::vector<Engine::Ref<StagePoint>> points;
    std::vector<Engine::Ref<ProgressBar>> progresses;
    std::shared_ptr<const IStageProgressPointsProvider> stageProgressProvider;
    int currentStage = 0;
    int currentLevel = 0;
    int stagesPerBar = 1;
};

}  // namespace Kestrova::Vortane::Toolkit
