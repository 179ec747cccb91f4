#pragma once

#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/common/level.h"
#include "toolkit/progress/staged_progress_bar.h"

namespace Kestrova::Vortane::Game {

class LevelBasedConfigs;
struct LevelProgressChanged;

/// A level's marker in the staged bar, of the kind of level it stands for. It looks the same in every state.
class LevelPoint final : public Toolkit::StagePoint {
public:
    static void Describe(Engine::TypeBuilder<LevelPoint>& type) {
        type.Base<Toolkit::StagePoint>().Field("LevelSpecifications", &LevelPoint::LevelSpecifications);
    }

    void SetActive() override {}
    void SetInactive() override {}
    void SetCompleted() override {}

    Game::LevelSpecifications LevelSpecifications = Game::LevelSpecifications::None;

protected:
    Toolkit::PointState GetCurrentState() const override { return currentState; }
    void SetCurrentState(Toolkit::PointState state) override { currentState = state; }

private:
    Toolkit::PointState currentState = Toolkit::PointState::Active;
};

/// The markers and bars of the staged level bar: boss and chest levels have markers of their own, a plain level
/// the plain marker with its number.
class LevelPointProvider final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<LevelPointProvider>& type) {
        type.Field("points", &LevelPointProvider::points)
            .Field("progressBar", &LevelPointProvider::progressBar)
            .Field("specificationsPriorities", &LevelPointProvider::specificationsPriorities);
    }

    /// The marker of the config's kind; throws Error when `points` has none of that kind.
    Engine::Template<LevelPoint> GetPointFor(const LevelConfig& config) const;

    std::vector<Engine::Template<LevelPoint>> points;
    Engine::Template<Toolkit::ProgressBar> progressBar;
    std::vector<LevelSpecifications> specificationsPriorities{LevelSpecifications::Boss, LevelSpecifications::Chest};
};

/// What the staged bar asks for level by level: the level's config by the straight order, and its marker and bar
/// from the provider's templates. A plain level's marker is titled with its number.
class LevelStagePoints final : public Toolkit::IStageProgressPointsProvider {
public:
    LevelStagePoints(std::shared_ptr<const LevelPointProvider> provider, LevelBasedConfigs& configs,
                     ILevelConfigProvider& configProvider)
        : provider(std::move(provider)), configs(configs), configProvider(configProvider) {}

    /// Throws Error when the number's level has no config or no marker.
    Engine::Template<Toolkit::StagePoint> GetPointFor(int levelNumber) const override;
    Engine::Template<Toolkit::ProgressBar> GetBarFor(int levelNumber) const override;
    void PreparePoint(Toolkit::StagePoint& point, int levelNumber) const override;

private:
    const LevelConfig& ConfigOf(int levelNumber) const;

    std::shared_ptr<const LevelPointProvider> provider;
    LevelBasedConfigs& configs;
    ILevelConfigProvider& configProvider;
};

/// The staged progress window's bar: the current level's marker and the next one's, with a bar between them that
/// fills as the level's points are passed. When the level is won, the row widens to its group of levels and the
/// current stage fills. A bar that cannot be built for the level hides itself, and the level goes on without it.
class GameProgressBar final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<GameProgressBar>& type);

    /// Called once by the staged progress window as it starts.
    void ActivateGameProgressBar();
    /// Widens the row to the level's group at once.
    void Do();

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<LevelBasedConfigs> Configs;
    Engine::Injected<ILevelConfigProvider> LevelConfigProvider;

    std::shared_ptr<const LevelPointProvider> levelPointProvider;
    Engine::Ref<Toolkit::StagedProgressBar> stagedProgressBar;
    /// Levels in a group of the staged bar.
    int pointsPerBar = 5;
    /// Seconds of the fill after a win.
    float onCompleteFillBarDuration = 2.0F;
    float lastUpdateProgress = 0.0F;
    /// Smaller changes of the progress are not shown.
    float progressThreshold = 0.001F;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnLevelProgressChanged(const LevelProgressChanged& signal);
    void OnLevelCompleting();
    Engine::Routine FillOnCompletion();
    /// Runs a step of the bar; on an error it logs it and hides the bar for good.
    template <class Step>
    void Guarded(Step step);

    bool broken = false;
    Engine::Routine completion;
    Engine::Tween completionFill;
};

}  // namespace Kestrova::Vortane::Game
