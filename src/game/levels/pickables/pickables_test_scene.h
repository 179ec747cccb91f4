#pragma once

#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/point_challenge.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Kestrova::Vortane::Services {
class IBackpack;
class IWallet;
}  // namespace Kestrova::Vortane::Services

namespace Kestrova::Vortane::Game {

/// The glue of the pickables test scene, standing in for a point's challenges: a moment after it starts it switches
/// the path coins on and enables the collectables. It shows the wallet's coins and the backpack's crystals on its
/// label and logs every change, for scripted runs.
class PickablesTestScene final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PickablesTestScene>& type);

private:
    void Start() override;
    void Destroyed() override;
    Engine::FireAndForget Open();
    void Show();

    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<Services::IBackpack> backpack;
    Engine::Injected<Engine::SignalBus> signalBus;

    std::vector<Engine::Ref<ICollectable>> collectables;
    std::vector<Engine::Ref<Engine::Object>> pathCoins;
    Engine::Ref<Engine::Text> label;
    /// Seconds of game time before the collectables are enabled.
    float delay = 0.5F;
};

}  // namespace Kestrova::Vortane::Game
