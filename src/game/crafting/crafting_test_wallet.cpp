/*
 * Gives one unit of each listed crystal whose amount reads exactly zero; a crystal with any other
 * amount is left alone.
 */
#include "game/crafting/crafting_test_wallet.h"

namespace Kestrova::Vortane::Game {

void CraftingTestWallet::Created() {
    for (const std::string& crystal : crystals) {
        const Services::ICurrencyType& currency = moneyFactory->TypeOf(crystal);
        if (static_cast<double>(wallet->GetAmountOf(currency)) == 0.0) {
            wallet->Add(moneyFactory->Create(currency, 1), "Home test scene");
        }
    }
}

}  // namespace Kestrova::Vortane::Game
