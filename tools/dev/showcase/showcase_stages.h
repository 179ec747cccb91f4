#pragma once

#include "engine/async/routine.h"
#include "engine/ui/image.h"
#include "toolkit/progress/staged_progress_bar.h"

namespace Kestrova::Dev {

/// A level marker of the test scenes: a disc tinted by its state, with the level's number.
class ShowcaseStagePoint final : public Vortane::Toolkit::StagePoint {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseStagePoint>& type);

    void SetActive() override { SetCurrentState(Vortane::Toolkit::PointState::Active); }
    void SetInactive() override { SetCurrentState(Vortane::Toolkit::PointState::Inactive); }
    void SetCompleted() override { SetCurrentState(Vortane::Toolkit::PointState::Completed); }

protected:
    Vortane::Toolkit::PointState GetCurrentState() const override { return state; }
    void SetCurrentState(Vortane::Toolkit::PointState value) override;

private:
    Engine::Ref<Engine::Image> disc;
    Engine::Color activeColor{1.0F, 0.85F, 0.2F, 1.0F};
    Engine::Color inactiveColor{0.55F, 0.5F, 0.75F, 1.0F};
    Engine::Color completedColor{0.35F, 0.85F, 0.35F, 1.0F};

    Vortane::Toolkit::PointState state = Vortane::Toolkit::PointState::Inactive;
};

/// The same marker and bar for every level.
class ShowcaseStages final : public Vortane::Toolkit::IStageProgressPointsProvider {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseStages>& type);

    Engine::Template<Vortane::Toolkit::StagePoint> GetPointFor(int levelNumber) const override;
    Engine::Template<Vortane::Toolkit::ProgressBar> GetBarFor(int levelNumber) const override;

private:
    Engine::Template<Vortane::Toolkit::StagePoint> point;
    Engine::Template<Vortane::Toolkit::ProgressBar> bar;
};

/// Plays a level's end on a staged bar, as the game's windows do: the running level's marker, its bar and the next
/// marker first, then, a second later, the run of levels that holds it, with the current stage filling.
class ShowcaseStagedRun final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseStagedRun>& type);

private:
    void Start() override { Play(); }
    Engine::Routine Play();
    /// Numbers the markers and shows each as passed, running or to come.
    void Mark();

    Engine::Ref<Vortane::Toolkit::StagedProgressBar> staged;
    std::shared_ptr<const Vortane::Toolkit::IStageProgressPointsProvider> stages;
    int level = 7;
    int stagesPerBar = 5;
};

}  // namespace Kestrova::Dev
