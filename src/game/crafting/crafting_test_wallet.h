#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {

/// The glue of the home test scene: as the scene is created, before the desk starts, it gives the player one of each
/// listed crystal that the wallet lacks, so that the whole desk can be tried.
class CraftingTestWallet final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingTestWallet>& type) {
        type.Inject(&CraftingTestWallet::wallet)
            .Inject(&CraftingTestWallet::moneyFactory)
            .Field("crystals", &CraftingTestWallet::crystals);
    }

    /// Crystal currency ids.
    std::vector<std::string> crystals;

protected:
    void Created() override;

private:
    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
};

}  // namespace Kestrova::Vortane::Game
