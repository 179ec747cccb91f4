/*
 * Each command passes its work straight to injected services and keeps no state of its own.
 */
#include "game/levels/currency_commands.h"

#include "game/common/crystal_pickables.h"
#include "game/crafting/currency_fetchers.h"

namespace Kestrova::Vortane::Game {

void FetchNewCurrenciesCommand::Run() {
    newCurrenciesFetcher->FetchDefaults();
    missingCurrenciesFetcher->FetchMissingCurrencies();
}

void AddCurrentLevelCrystalsToBackpackCommand::Run() {
    // Asked first, because GetCurrentCrystalId throws for a level without an entry.
    if (!crystalPickableProvider->HasCrystalOnCurrentLevel()) {
        return;
    }
    const std::string& id = crystalPickableProvider->GetCurrentCrystalId();
    if (id.empty()) {
        return;
    }
    // One crystal per run, whatever the backpack holds.
    backpack->Add(moneyFactory->Create(id, 1));
}

void ShiftBackpackContentToWalletCommand::Run() {
    backpack->Refresh(true);
}

}  // namespace Kestrova::Vortane::Game
