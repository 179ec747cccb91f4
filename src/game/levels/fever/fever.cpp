/*
 * Keeps a kill count that outlives the level: FeverView loads it from the data provider in Start,
 * raises it on each EnemyDied signal and hands it back in Destroyed. In between, the provider
 * still holds the earlier count, and a save made then stores that one.
 */
#include "game/levels/fever/fever.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/common/game_signals.h"

namespace Kestrova::Vortane::Game {

std::shared_ptr<FeverSaveData> FeverSavesProvider::Serialize() {
    auto save = std::make_shared<FeverSaveData>();
    save->CurrentFeverFulfill = current;
    return save;
}

void FeverSavesProvider::Deserialize(const FeverSaveData& save, Engine::UtcTime /*lastSaveTime*/) {
    current = save.CurrentFeverFulfill;
}

void FeverView::Describe(Engine::TypeBuilder<FeverView>& type) {
    type.Inject(&FeverView::FeverDataProvider)
        .Inject(&FeverView::FeverConfigProvider)
        .Inject(&FeverView::SignalBus)
        .Field("progressBar", &FeverView::progressBar)
        .Field("fulfilledImage", &FeverView::fulfilledImage)
        .Field("currentTargetsAmount", &FeverView::currentTargetsAmount)
        .Field("onFulfilled", &FeverView::onFulfilled)
        .Field("onDeFulfilled", &FeverView::onDeFulfilled)
        .Method("Reset", &FeverView::Reset);
}

int FeverView::GetTarget() const {
    const Game::FeverConfigProvider* config = FeverConfigProvider.Get();
    return config != nullptr ? config->GeneralConfig.FulfillKillsAmount : defaultTarget;
}

void FeverView::SetCurrentTargetsAmount(int value) {
    const int target = GetTarget();
    // The inner max keeps the upper bound from falling below zero, since clamp needs ordered
    // bounds. A target of zero or less gives a count of 0 and a full bar.
    currentTargetsAmount = std::clamp(value, 0, std::max(target, 0));
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        const float progress =
            target > 0 ? static_cast<float>(currentTargetsAmount) / static_cast<float>(target) : 1.0F;
        [[maybe_unused]] const Engine::Task<bool> easing = bar->UpdateProgressTo(progress);
    }
}

void FeverView::Reset() {
    SetCurrentTargetsAmount(0);
    onDeFulfilled.Invoke();
}

void FeverView::Start() {
    SignalBus->Subscribe<EnemyDied>(this, &FeverView::OnEnemyDied);
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        bar->Init(0.0F);
    }
    // Clamping comes before the comparison, so a stored 9 with a target of 7 becomes 7 and counts
    // as fulfilled.
    SetCurrentTargetsAmount(FeverDataProvider->GetCurrentFeverFulfill());
    if (currentTargetsAmount < GetTarget()) {
        onDeFulfilled.Invoke();
    } else {
        onFulfilled.Invoke();
    }
}

void FeverView::OnEnemyDied() {
    const int target = GetTarget();
    // Fires only on the step that reaches the target: with 7, going from 6 does, a further kill at
    // 7 does not. Listeners run before the count changes.
    if (currentTargetsAmount < target && currentTargetsAmount + 1 >= target) {
        onFulfilled.Invoke();
    }
    SetCurrentTargetsAmount(currentTargetsAmount + 1);
}

void FeverView::Destroyed() {
    if (IFeverDataProvider* data = FeverDataProvider.Get()) {
        data->SetCurrentFeverFulfill(currentTargetsAmount);
    }
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

}  // namespace Kestrova::Vortane::Game
