/*
 * Drives the pickables without a real level and reports what they pay. Start hooks up the wallet
 * and backpack reports first, draws the label, then lets Open wait and switch things on, so the
 * changes that the pickables cause are logged. Both reports redraw the whole label from the
 * current balances instead of adding up changes.
 */
#include "game/levels/pickables/pickables_test_scene.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/common/crystal_pickables.h"
#include "game/meta/currencies.h"
#include "services/currencies/money.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {

void PickablesTestScene::Describe(Engine::TypeBuilder<PickablesTestScene>& type) {
    type.Inject(&PickablesTestScene::wallet)
        .Inject(&PickablesTestScene::backpack)
        .Inject(&PickablesTestScene::signalBus)
        .Field("collectables", &PickablesTestScene::collectables)
        .Field("pathCoins", &PickablesTestScene::pathCoins)
        .Field("label", &PickablesTestScene::label)
        .Field("delay", &PickablesTestScene::delay);
}

void PickablesTestScene::Start() {
    signalBus->Subscribe<Services::TransactionCompleted>(this, [this](const Services::TransactionCompleted& change) {
        Engine::Log::Info("The pickables' wallet: {0} {1} ({2}).", change.Type->GetName(), change.Value.ToString(),
                          change.Transaction.Info);
        Show();
    });
    backpack->GetOnUpdate().Add(this, [this](const Services::Money& total) {
        Engine::Log::Info("The pickables' backpack: {0} {1}.", total.GetType().GetName(), total.GetAmount().ToString());
        Show();
    });
    // Fills the label with the starting balances, as no change has been reported yet.
    Show();
    Open();
}

void PickablesTestScene::Destroyed() {
    if (Engine::SignalBus* bus = signalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

Engine::FireAndForget PickablesTestScene::Open() {
    co_await Engine::GameSeconds(delay);
    for (const Engine::Ref<Engine::Object>& coin : pathCoins) {
        // Empty references are skipped, so a scene may leave entries of either list unset.
        if (Engine::Object* found = coin.Get()) {
            found->SetActive(true);
        }
    }
    for (const Engine::Ref<ICollectable>& collectable : collectables) {
        if (ICollectable* found = collectable.Get()) {
            // Added before Enable, which may start a drop at once, so the gathered event can't be
            // missed.
            found->OnGathered.Add(this, [](ICollectable& gathered) {
                Engine::Log::Info("The pickables' {0} is gathered.", gathered.SceneObject().GetName());
            });
            found->Enable();
        }
    }
}

void PickablesTestScene::Show() {
    Engine::Text* shown = label.Get();
    if (shown == nullptr) {
        return;
    }
    std::string text = Engine::Format("Coins {0}", wallet->GetAmountOf(Coin::SingleInstance()).ToString());
    for (const Services::Money& money : backpack->GetContent()) {
        // Leaves out other currencies, such as coins in the backpack, and crystals with nothing
        // collected; each remaining one gets its own line.
        if (IsCrystalId(money.GetType().GetName()) && money.GetAmount() > Services::Amount(0)) {
            text += Engine::Format("\nBackpack {0} {1}", money.GetType().GetName(), money.GetAmount().ToString());
        }
    }
    shown->SetText(text);
}

}  // namespace Kestrova::Vortane::Game
