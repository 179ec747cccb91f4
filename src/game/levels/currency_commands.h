#pragma once

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "services/currencies/money.h"
#include "services/wallet/backpack.h"

namespace Kestrova::Vortane::Game {

class NewCurrenciesFetcher;
class MissingCurrenciesFetcher;
class ICrystalPickableProvider;

/// Brings the wallet up to the defaults and to the crystals of the levels passed, as the game scene opens.
class FetchNewCurrenciesCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<FetchNewCurrenciesCommand>& type) {
        type.Inject(&FetchNewCurrenciesCommand::newCurrenciesFetcher)
            .Inject(&FetchNewCurrenciesCommand::missingCurrenciesFetcher);
    }

protected:
    void Run() override;

private:
    Engine::Injected<NewCurrenciesFetcher> newCurrenciesFetcher;
    Engine::Injected<MissingCurrenciesFetcher> missingCurrenciesFetcher;
};

/// Puts the crystal of the level being played into the backpack, for a level skipped after a rewarded ad.
class AddCurrentLevelCrystalsToBackpackCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<AddCurrentLevelCrystalsToBackpackCommand>& type) {
        type.Inject(&AddCurrentLevelCrystalsToBackpackCommand::backpack)
            .Inject(&AddCurrentLevelCrystalsToBackpackCommand::moneyFactory)
            .Inject(&AddCurrentLevelCrystalsToBackpackCommand::crystalPickableProvider);
    }

protected:
    void Run() override;

private:
    Engine::Injected<Services::IBackpack> backpack;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    Engine::Injected<ICrystalPickableProvider> crystalPickableProvider;
};

/// Banks the level's loot: the backpack is emptied into the wallet.
class ShiftBackpackContentToWalletCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<ShiftBackpackContentToWalletCommand>& type) {
        type.Inject(&ShiftBackpackContentToWalletCommand::backpack);
    }

protected:
    void Run() override;

private:
    Engine::Injected<Services::IBackpack> backpack;
};

}  // namespace Kestrova::Vortane::Game
