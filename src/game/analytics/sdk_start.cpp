/*
 * Starts the tracking SDKs once the ad mediation is ready, and keeps the player's input disabled
 * until then. The command gathers plain pointers to its services, then runs the sequence at once
 * or from a listener on the mediation's start event. The sequence goes through Adjust, AppsFlyer
 * and Facebook, each behind its own guard, then shows the banner and gives the input back.
 */
#include "game/analytics/sdk_start.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/input/input_provider.h"
#include "game/ads/interstitial_commands.h"
#include "game/analytics/adjust_platform.h"
#include "sdk/analytics/adjust.h"
#include "sdk/analytics/appsflyer.h"
#include "sdk/analytics/facebook.h"
#include "services/analytics/appsflyer_platform.h"
#include "services/analytics/facebook_platform.h"
#include "services/device/resettable_device_id.h"

namespace Kestrova::Vortane::Game {
namespace {

/// What the start needs, all of it container singletons that outlive the command which asked for the start.
struct StartServices {
    Services::ResettableDeviceId* deviceId;
    Engine::SignalBus* signalBus;
    ShowBannerCommand* showBanner;
    Framework::IInputProvider* input;
    Sdk::IAdjust* adjust;
    Sdk::IAppsFlyer* appsFlyer;
    Sdk::IFacebook* facebook;
    Engine::Container* container;
};

// With the settings asset missing or not valid, Adjust is skipped without an error and the
// sequence goes on.
void StartAdjust(const StartServices& services) {
    const auto settings = Engine::Resources::Load<AdjustInitializationSettings>(AdjustInitializationSettings::path);
    if (!settings || !settings->Validate()) {
        return;
    }
    services.adjust->Start({.appToken = settings->appToken,
                            .environment = settings->environment,
                            .externalDeviceId = services.deviceId->GetValue()});
}

void StartAppsFlyer(const StartServices& services) {
    const auto settings = Engine::Resources::Load<Services::AppsFlyerSettings>(Services::AppsFlyerSettings::path);
    if (!settings || !settings->Validate()) {
        return;
    }
    Engine::Object& object = Engine::CreateObject("AppsFlyerObject");
    auto& callbacks = object.AddComponent<Services::AppsFlyerTrackerCallbacks>();
    // The component is made by hand here, so its injected fields are filled before the SDK
    // receives a pointer to it.
    services.container->Inject(callbacks);
    services.appsFlyer->SetIsDebug(settings->IsDebugLog);
    services.appsFlyer->InitSdk(settings->AppsFlyerDeveloperKey, settings->IosAppId, &callbacks);
    // Set before StartSdk so that the first session already carries the id, the same one that
    // Adjust gets as its external device id.
    services.appsFlyer->SetCustomerUserId(services.deviceId->GetValue());
    services.appsFlyer->StartSdk();
}

void StartFacebook(const StartServices& services) {
    Sdk::IFacebook& facebook = *services.facebook;
    if (!facebook.HasValidAppId()) {
        return;
    }
    // Started already and signed in: only the id is told again. Started without a token, it starts once more.
    if (facebook.IsInitialized()) {
        if (const std::optional<std::string> userId = facebook.GetAccessTokenUserId()) {
            services.signalBus->Fire(Services::FacebookIdReceived{*userId});
            return;
        }
    }
    // The callback may come after this function has returned, so it holds its own copy of the
    // service pointers.
    facebook.Init([services] {
        // A failed start ends here: no activation and neither signal.
        if (!services.facebook->IsInitialized()) {
            return;
        }
        services.facebook->ActivateApp();
        if (const std::optional<std::string> userId = services.facebook->GetAccessTokenUserId()) {
            services.signalBus->Fire(Services::FacebookIdReceived{*userId});
        }
        // Fired last, so a listener that needs the user id has already received it, if there was a
        // token.
        services.signalBus->Fire(Services::FacebookInitialized{});
    });
}

// An exception derived from std::exception is logged and ends only its own step, so a failing
// Adjust start does not keep AppsFlyer or Facebook from starting.
void RunGuarded(void (*step)(const StartServices&), const StartServices& services) {
    try {
        step(services);
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
}

void StartSequence(const StartServices& services) {
    RunGuarded(&StartAdjust, services);
    RunGuarded(&StartAppsFlyer, services);
    RunGuarded(&StartFacebook, services);
    services.showBanner->Run();
    services.input->Enable();
}

}  // namespace

void SubscribeOnMaxSdkInitializedCommand::Run() {
    // Filled by position, so the order must match the fields of StartServices.
    const StartServices services{&*resettableDeviceId, &*signalBus, &*showBannerCommand, &*inputProvider, &*adjust,
                                 &*appsFlyer,          &*facebook,  &*container};
    services.input->Disable();
    // A mediation that is already running is handled directly instead of waiting for its start
    // event.
    if (maxSdk->IsInitialized()) {
        StartSequence(services);
        return;
    }
    // Once per firing: the listener takes itself away when the mediation reports its start.
    auto started = std::make_shared<bool>(false);
    // The address of this flag also serves as the listener's key for removal. The lambda shares
    // ownership of it, so the address stays valid and unique as long as the listener exists.
    Sdk::IMaxSdk* sdk = &*maxSdk;
    sdk->SdkInitialized.Add(static_cast<void*>(started.get()),
                            [services, started, sdk](const Sdk::MaxSdkConfiguration& /*configuration*/) {
                                // exchange returns the old value: the first call sees false and
                                // goes on, a repeated one sees true and leaves.
                                if (std::exchange(*started, true)) {
                                    return;
                                }
                                StartSequence(services);
                                // Kept last, because removing the listener may destroy this lambda
                                // together with its captures.
                                sdk->SdkInitialized.RemoveAll(started.get());
                            });
}

}  // namespace Kestrova::Vortane::Game
