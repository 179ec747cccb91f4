/*
 * Works out how far the player is towards the next new crystal and shows it, next to a simpler
 * count of levels in fives. WeaponProgressBar holds the result as two shares and a target id,
 * recomputed on level signals; WeaponProgressBarView reads them when it starts, so they have to be
 * set by then. The view animates from the previous share to the current one and then lets the
 * player go on. VipWeaponProgressView stands apart and derives its shares from the level number
 * alone.
 */
#include "game/ui/progress/weapon_progress.h"

#include <cmath>
#include <optional>

#include "engine/async/waits.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/crystal_pickables.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/sound/vortane_sounds.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {

void WeaponProgressBar::Initialize() {
    signalBus->Subscribe<LevelCompleting>(this, &WeaponProgressBar::SetProgress);
    signalBus->Subscribe<LevelStarted>(this, &WeaponProgressBar::SetProgress);
}

// The empty target id is what tells the view that there is nothing to fill towards.
void WeaponProgressBar::NothingAhead() {
    CurrentProgress = 0.0F;
    PreviousProgress = 0.0F;
    ProgressTargetId.clear();
}

// Every path out of here sets all three values together, so none is left over from an earlier
// level. Positions in the config list count from 0, level numbers from 1.
void WeaponProgressBar::SetProgress() {
    const std::vector<LevelConfig>& configs = levelConfigProvider->GetAllConfigs();
    const auto givesCrystal = [&](std::size_t position) {
        return crystalPickableProvider->HasCrystalOn(configs[position].LevelId);
    };
    const auto crystalOf = [&](std::size_t position) -> const std::string& {
        return crystalPickableProvider->GetCrystalIdFor(configs[position].LevelId);
    };
    const int levelNumber = levelProvider->GetCurrentLevelNumber();

    std::optional<std::size_t> last;
    for (std::size_t position = 0; position < configs.size(); ++position) {
        if (givesCrystal(position)) {
            last = position;
        }
    }
    // Past the last level that gives a crystal, or with none at all, nothing lies ahead.
    if (!last || static_cast<int>(*last) + 1 < levelNumber) {
        NothingAhead();
        return;
    }
    const LevelConfig* current = levelProvider->GetCurrentLevel().Config;
    // A first level with a crystal of its own is a whole way by itself, from 0 to 1. It is
    // answered from the current config, without needing its place in the list.
    if (levelNumber == 1 && current != nullptr && crystalPickableProvider->HasCrystalOn(current->LevelId)) {
        CurrentProgress = 1.0F;
        PreviousProgress = 0.0F;
        ProgressTargetId = crystalPickableProvider->GetCrystalIdFor(current->LevelId);
        return;
    }
    std::optional<std::size_t> at;
    // With no current config the loop does not run, `at` stays empty and the result is that
    // nothing lies ahead.
    for (std::size_t position = 0; position < configs.size() && current != nullptr; ++position) {
        if (&configs[position] == current || configs[position].LevelId == current->LevelId) {
            at = position;
            break;
        }
    }
    if (!at) {
        NothingAhead();
        return;
    }
    // The way starts after the last crystal level before this one, or at the first level when there is none.
    std::optional<std::size_t> previous;
    // Stops short of the current level: a level that gives a crystal is the end of its own way,
    // not the start of the next.
    for (std::size_t position = 0; position < *at; ++position) {
        if (givesCrystal(position)) {
            previous = position;
        }
    }
    const std::string known = previous ? crystalOf(*previous) : std::string();
    const std::size_t from = previous ? *previous + 1 : 0;
    std::optional<std::size_t> target;
    for (std::size_t position = from; position < configs.size(); ++position) {
        // A level that gives the same crystal again is no target, so the way runs on past it. If
        // only such levels remain, nothing lies ahead.
        if (givesCrystal(position) && crystalOf(position) != known) {
            target = position;
            break;
        }
    }
    if (!target) {
        NothingAhead();
        return;
    }
    // With crystals A at position 2 and B at 6, the level at 4 has from = 3, length 4 and index 1,
    // so the bar goes from 0.25 to 0.5; the next level goes from 0.5 to 0.75, and the one at 6
    // reaches 1. No crystal level lies between `from` and the current level, so the target is
    // never behind it and the share stays within 1.
    const auto length = static_cast<float>(*target - from + 1);
    const auto index = static_cast<float>(*at - from);
    CurrentProgress = (index + 1.0F) / length;
    PreviousProgress = index / length;
    ProgressTargetId = crystalOf(*target);
}

void WeaponProgressBarView::Describe(Engine::TypeBuilder<WeaponProgressBarView>& type) {
    type.Inject(&WeaponProgressBarView::Progress)
        .Inject(&WeaponProgressBarView::SignalBus)
        .Inject(&WeaponProgressBarView::Sounds)
        .Field("uiBody", &WeaponProgressBarView::uiBody)
        .Field("progressBar", &WeaponProgressBarView::progressBar)
        .Field("targetIconPlaceholder", &WeaponProgressBarView::targetIconPlaceholder)
        .Field("targetDescription", &WeaponProgressBarView::targetDescription)
        .Field("nextButton", &WeaponProgressBarView::nextButton)
        .Field("fillText", &WeaponProgressBarView::fillText)
        .Field("progressIcons", &WeaponProgressBarView::progressIcons)
        .Field("onLevelCompletedSoundId", &WeaponProgressBarView::onLevelCompletedSoundId);
}

void WeaponProgressBarView::Created() {
    if (Engine::Object* next = nextButton.Get()) {
        next->SetActive(false);
    }
}

void WeaponProgressBarView::Destroyed() {
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        bar->OnProgressUpdated.Remove(this, &WeaponProgressBarView::OnProgressUpdated);
        bar->OnProgressFulfilled.Remove(this, &WeaponProgressBarView::OnProgressFulfilled);
    }
}

void WeaponProgressBarView::ShowNextButton() {
    if (Engine::Object* next = nextButton.Get()) {
        next->SetActive(true);
    }
}

Engine::FireAndForget WeaponProgressBarView::Show() {
    // A reference, not a copy: CurrentProgress is read after the frame's wait below, so a
    // SetProgress run in between would count.
    const WeaponProgressBar& progress = *Progress;
    selectedTarget = nullptr;
    for (const ProgressTargetIcon& entry : progressIcons) {
        if (entry.id == progress.ProgressTargetId) {
            // Points into progressIcons, so it holds only while that list is not changed.
            selectedTarget = &entry;
            break;
        }
    }
    Toolkit::ProgressBar* bar = progressBar.Get();
    // An entry with the empty id can match when there is no target, so a match alone is not
    // enough.
    if (selectedTarget == nullptr || selectedTarget->id.empty() || bar == nullptr) {
        // Nothing to fill towards: the player goes on at once.
        if (Engine::RectTransform* body = uiBody.Get()) {
            body->GetObject().SetActive(false);
        }
        ShowNextButton();
        co_return;
    }
    if (Engine::Image* icon = targetIconPlaceholder.Get()) {
        icon->SetSprite(selectedTarget->icon);
    }
    if (Engine::Text* description = targetDescription.Get()) {
        description->SetText(selectedTarget->description);
    }
    // The handlers are added before Init, so that no update from there on misses the text.
    bar->OnProgressUpdated.Add(this, &WeaponProgressBarView::OnProgressUpdated);
    bar->OnProgressFulfilled.Add(this, &WeaponProgressBarView::OnProgressFulfilled);
    bar->Init(progress.PreviousProgress);
    co_await Engine::NextFrame();
    // Awaiting the fill keeps the next button hidden until the bar has stopped.
    co_await bar->UpdateProgressTo(progress.CurrentProgress);
    ShowNextButton();
}

void WeaponProgressBarView::OnProgressUpdated(float progress) {
    if (Engine::Text* text = fillText.Get()) {
        text->SetText(Engine::Format("{0}%", Engine::RoundToInt(progress * 100.0F)));
    }
}

void WeaponProgressBarView::OnProgressFulfilled() {
    if (Engine::Text* text = fillText.Get()) {
        text->SetText("100%");
    }
    // The sound and the signal go out once in the view's life, however often the bar reports that
    // it is full.
    if (filled) {
        return;
    }
    filled = true;
    Sounds->TryPlayAndHaptic(onLevelCompletedSoundId);
    SignalBus->Fire(LevelCompletedProgressBarFilled{});
}

// Level 7 starts at 6 % 5 / 5 = 0.2 and aims at 0.4. Level 5 starts at 0.8, and its remainder of 0
// is turned into an aim of 1, as the bar would otherwise run back to empty; level 6 starts again
// from 0.
void VipWeaponProgressView::Init() {
    const int levelNumber = LevelProvider->GetCurrentLevelNumber();
    progressBar->Init(static_cast<float>((levelNumber - 1) % 5) / 5.0F);
    targetNormalizedProgress = levelNumber % 5 == 0 ? 1.0F : static_cast<float>(levelNumber % 5) / 5.0F;
}

Engine::Task<bool> VipWeaponProgressView::FillCurrentProgress() {
    co_await progressBar->UpdateProgressTo(targetNormalizedProgress);
    co_return ProgressIsCompleted();
}

// Looks at the aim, not at what the bar shows, so on a fifth level it is true as soon as Init has
// run. The aims lie 0.2 apart, so the tolerance cannot mistake 0.8 for full.
bool VipWeaponProgressView::ProgressIsCompleted() const {
    return std::abs(targetNormalizedProgress - 1.0F) < 0.001F;
}

}  // namespace Kestrova::Vortane::Game
