/*
 * Restarts the kill and coin tallies on each LevelStarted signal and turns them into a coin sum,
 * or into coins added to the backpack.
 */
#include "game/levels/pickables/level_counters.h"

#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/levels/pickables/coins.h"
#include "game/meta/currencies.h"
#include "services/currencies/money.h"
#include "services/wallet/backpack.h"

namespace Kestrova::Vortane::Game {

void KilledEnemiesCounter::Initialize() {
    SignalBus->Subscribe<LevelStarted>(this, [this] { amount = 0; });
    SignalBus->Subscribe<EnemyDied>(this, [this] { ++amount; });
}

void PickedCoinsCounter::Initialize() {
    SignalBus->Subscribe<LevelStarted>(this, [this] { amount = 0; });
}

int LevelCoinsCounter::KillReward() const {
    return KilledEnemiesCounter->CurrentKilledEnemiesAmount() * CoinRewardConfig->GetCost(CoinSource::Enemy);
}

int LevelCoinsCounter::Calculate() const {
    return KillReward() + PickedCoinsCounter->CurrentCoinsAmount();
}

void LevelCoinsCounter::ApplyMultiplied(int multiplier) {
    // Picked coins count one time less, because their flying coins already pay the wallet: with 30
    // for kills and 20 picked, multiplier 1 adds 30 and multiplier 2 adds 60 + 20 = 80.
    const int coins = multiplier * KillReward() + (multiplier - 1) * PickedCoinsCounter->CurrentCoinsAmount();
    Backpack->Add(Services::MoneyExt::Of<Coin>(coins));
}

}  // namespace Kestrova::Vortane::Game
