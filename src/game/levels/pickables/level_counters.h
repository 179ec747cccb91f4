/*
 * Keeps two tallies for a level, kills and picked coins, and a calculator that stores no sum and
 * reads both through their interfaces whenever it is asked. The tallies follow signals only once
 * their Initialize has run. They are cleared when a level starts, not when one ends, so a result
 * can still be read after the level.
 */
#pragma once

#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level_counters.h"

namespace Kestrova::Vortane::Services {
class IBackpack;
}  // namespace Kestrova::Vortane::Services

namespace Kestrova::Vortane::Game {

class CoinRewardConfig;

class KilledEnemiesCounter final : public IKilledEnemiesCounter, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<KilledEnemiesCounter>& type) {
        type.Inject(&KilledEnemiesCounter::SignalBus);
    }

    void Initialize() override;
    int CurrentKilledEnemiesAmount() const override { return amount; }

private:
    Engine::Injected<Engine::SignalBus> SignalBus;
    int amount = 0;
};

class PickedCoinsCounter final : public IPickedCoinsCounter, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<PickedCoinsCounter>& type) { type.Inject(&PickedCoinsCounter::SignalBus); }

    void Initialize() override;
    int CurrentCoinsAmount() const override { return amount; }
    // Raises the tally alone; paying the coins out is a separate step.
    void Add(int cost) override { amount += cost; }

private:
    Engine::Injected<Engine::SignalBus> SignalBus;
    int amount = 0;
};

class LevelCoinsCounter final : public ILevelCoinsCounter {
public:
    static void Describe(Engine::TypeBuilder<LevelCoinsCounter>& type) {
        type.Inject(&LevelCoinsCounter::PickedCoinsCounter)
            .Inject(&LevelCoinsCounter::KilledEnemiesCounter)
            .Inject(&LevelCoinsCounter::CoinRewardConfig)
            .Inject(&LevelCoinsCounter::Backpack);
    }

    int Calculate() const override;
    void ApplyMultiplied(int multiplier) override;
    // With multiplier 1 the picked coins drop out of the sum, leaving the kill reward.
    void Apply() override { ApplyMultiplied(1); }

private:
    int KillReward() const;

    Engine::Injected<IPickedCoinsCounter> PickedCoinsCounter;
    Engine::Injected<IKilledEnemiesCounter> KilledEnemiesCounter;
    // The type needs its namespace because the member takes the same name inside this class.
    Engine::Injected<Game::CoinRewardConfig> CoinRewardConfig;
    Engine::Injected<Services::IBackpack> Backpack;
};

}  // namespace Kestrova::Vortane::Game
