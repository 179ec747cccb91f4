/*
 * Connects the level's progress signals to a staged bar of level markers. GameProgressBar gives
 * the staged bar a LevelStagePoints, which turns level numbers into configs and those into marker
 * templates from LevelPointProvider. ActivateGameProgressBar has to build the stages before
 * progress signals or Do can have stages to work on. Each call into the staged bar goes through
 * Guarded, so an engine error at one step ends the bar's work and not the level's.
 */
#include "game/ui/progress/level_progress.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "game/common/game_signals.h"
#include "game/common/level_configs.h"
#include "game/common/level_signals.h"
#include "game/ui/progress/world_progress.h"

namespace Kestrova::Vortane::Game {

// Reduces the config to one kind by the priorities, then takes the first marker of that kind;
// empty entries are passed over, and a second marker of the same kind is never reached.
Engine::Template<LevelPoint> LevelPointProvider::GetPointFor(const LevelConfig& config) const {
    const LevelSpecifications kind = MainSpecificationOf(config, specificationsPriorities);
    for (const Engine::Template<LevelPoint>& point : points) {
        if (point && point->LevelSpecifications == kind) {
            return point;
        }
    }
    throw Engine::DataError(
        GetPath(), "points",
        Engine::Format("No point stands for {0} levels, which the level \"{1}\" is.", kind, config.LevelId));
}

// Looks up in two steps: the order gives the level's id for the number, and the id gives the
// config.
const LevelConfig& LevelStagePoints::ConfigOf(int levelNumber) const {
    return configProvider.GetConfigFor(configs.LevelsOrder.GetLevelOrder(levelNumber).LevelId);
}

Engine::Template<Toolkit::StagePoint> LevelStagePoints::GetPointFor(int levelNumber) const {
    return provider->GetPointFor(ConfigOf(levelNumber)).As<Toolkit::StagePoint>();
}

Engine::Template<Toolkit::ProgressBar> LevelStagePoints::GetBarFor(int /*levelNumber*/) const {
    return provider->progressBar;
}

void LevelStagePoints::PreparePoint(Toolkit::StagePoint& point, int levelNumber) const {
    // Levels with a specification keep the title of their marker's template, as does a marker that
    // has no title element.
    if (!ConfigOf(levelNumber).HasSpecifications() && !point.title.IsEmpty()) {
        point.UpdateTitle(std::to_string(levelNumber));
    }
}

void GameProgressBar::Describe(Engine::TypeBuilder<GameProgressBar>& type) {
    type.Inject(&GameProgressBar::LevelProvider)
        .Inject(&GameProgressBar::SignalBus)
        .Inject(&GameProgressBar::Configs)
        .Inject(&GameProgressBar::LevelConfigProvider)
        .Field("levelPointProvider", &GameProgressBar::levelPointProvider)
        .Field("stagedProgressBar", &GameProgressBar::stagedProgressBar)
        .Field("pointsPerBar", &GameProgressBar::pointsPerBar)
        .Field("onCompleteFillBarDuration", &GameProgressBar::onCompleteFillBarDuration)
        .Field("progressThreshold", &GameProgressBar::progressThreshold)
        .Method("ActivateGameProgressBar", &GameProgressBar::ActivateGameProgressBar)
        .Method("Do", &GameProgressBar::Do);
}

void GameProgressBar::Start() {
    SignalBus->Subscribe<LevelProgressChanged>(this, &GameProgressBar::OnLevelProgressChanged);
    SignalBus->Subscribe<LevelCompleting>(this, &GameProgressBar::OnLevelCompleting);
}

void GameProgressBar::Destroyed() {
    // The bus may already be gone when the component is destroyed, so it is fetched as a pointer
    // and tested.
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<LevelProgressChanged>(this, &GameProgressBar::OnLevelProgressChanged);
        bus->Unsubscribe<LevelCompleting>(this, &GameProgressBar::OnLevelCompleting);
    }
}

// Once `broken` is set nothing here clears it, so later signals and tween ticks return at the
// first check. Only Engine::Error is caught; other exceptions pass through to the caller.
template <class Step>
void GameProgressBar::Guarded(Step step) {
    if (broken) {
        return;
    }
    try {
        step(*stagedProgressBar);
    } catch (const Engine::Error& error) {
        broken = true;
        Engine::Log::Error("The level progress bar \"{0}\" is hidden: {1}", GetObject().GetName(), error.what());
        if (Toolkit::StagedProgressBar* bar = stagedProgressBar.Get()) {
            bar->GetObject().SetActive(false);
        }
    }
}

void GameProgressBar::ActivateGameProgressBar() {
    Guarded([this](Toolkit::StagedProgressBar& bar) {
        if (!levelPointProvider) {
            // Thrown inside Guarded, this does not reach the caller: its text completes the logged
            // sentence "... is hidden: it has no levelPointProvider."
            throw Engine::Error("it has no levelPointProvider.");
        }
        const int levelNumber = LevelProvider->GetCurrentLevelNumber();
        bar.Init(std::make_shared<LevelStagePoints>(levelPointProvider, *Configs, *LevelConfigProvider), pointsPerBar,
                 0);
        bar.InitStages(levelNumber, levelNumber + 2);
    });
}

void GameProgressBar::Do() {
    Guarded([](Toolkit::StagedProgressBar& bar) { bar.ShowCurrentStages(); });
}

void GameProgressBar::OnLevelProgressChanged(const LevelProgressChanged& signal) {
    // Compares with the last value passed on, not the last one received, so small changes add up:
    // after 0.5, with a threshold of 0.001, 0.5006 is dropped but 0.5012 is shown.
    if (std::abs(signal.currentProgress - lastUpdateProgress) < progressThreshold) {
        return;
    }
    Guarded([&signal](Toolkit::StagedProgressBar& bar) { bar.UpdateCurrentStage(signal.currentProgress); });
    lastUpdateProgress = signal.currentProgress;
}

void GameProgressBar::OnLevelCompleting() {
    completion = FillOnCompletion();
}

// One second after the win the row widens, and only then does the current stage fill, from 0 to 1
// whatever was shown before; with the default duration it is full about three seconds after the
// signal. Ticks go to the bar directly, past the threshold and without changing
// lastUpdateProgress.
Engine::Routine GameProgressBar::FillOnCompletion() {
    co_await Engine::Seconds(1.0);
    Guarded([](Toolkit::StagedProgressBar& bar) { bar.ShowCurrentStages(); });
    // Stops the fill of an earlier completion, so that two tweens do not write to the same stage.
    completionFill.Kill();
    completionFill = Engine::Tween::Value(0.0F, 1.0F, onCompleteFillBarDuration, [this](float progress) {
                         Guarded([progress](Toolkit::StagedProgressBar& bar) { bar.UpdateCurrentStage(progress); });
                     }).SetTarget(*this);
}

}  // namespace Kestrova::Vortane::Game
