#pragma once

#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "sdk/ads/max_sdk.h"

namespace Engine {
class Container;
}

namespace Kestrova::Vortane::Sdk {
class IAdjust;
class IAppsFlyer;
class IFacebook;
}  // namespace Kestrova::Vortane::Sdk

namespace Kestrova::Vortane::Framework {
class IInputProvider;
}

namespace Kestrova::Vortane::Services {
class ResettableDeviceId;
}

namespace Kestrova::Vortane::Game {

class ShowBannerCommand;

/// The first step of the game's start: it takes touch input away until the ad mediation has started, then starts
/// the attribution and social SDKs, shows the banner and gives input back. It never holds its chain, so home opens
/// meanwhile; a failing SDK is logged and skipped.
class SubscribeOnMaxSdkInitializedCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<SubscribeOnMaxSdkInitializedCommand>& type) {
        type.Inject(&SubscribeOnMaxSdkInitializedCommand::resettableDeviceId)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::signalBus)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::showBannerCommand)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::inputProvider)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::maxSdk)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::adjust)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::appsFlyer)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::facebook)
            .Inject(&SubscribeOnMaxSdkInitializedCommand::container);
    }

protected:
    void Run() override;

private:
    Engine::Injected<Services::ResettableDeviceId> resettableDeviceId;
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ShowBannerCommand> showBannerCommand;
    Engine::Injected<Framework::IInputProvider> inputProvider;
    Engine::Injected<Sdk::IMaxSdk> maxSdk;
    Engine::Injected<Sdk::IAdjust> adjust;
    Engine::Injected<Sdk::IAppsFlyer> appsFlyer;
    Engine::Injected<Sdk::IFacebook> facebook;
    Engine::Injected<Engine::Container> container;
};

}  // namespace Kestrova::Vortane::Game
