/*
 * Asks the user for consent and passes the answer to storage and the ad SDK. TryShowGdprCommand
 * locks itself and fires ConsentFlowStarting, which is bound to the command that opens the window.
 * Accept fires ConsentFlowCompleted, which both releases that lock and runs ApplyConsentCommand,
 * whose call goes through the provider to the saver. The signals must be declared and bound before
 * the first of them is fired.
 */
#include "services/consent/consent.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "framework/commands/signal_commands.h"
#include "framework/input/input_provider.h"
#include "framework/ui/ui_builder.h"
#include "sdk/ads/max_sdk.h"
#include "sdk/device/device.h"

namespace Kestrova::Vortane::Services {

void UserConsentSaver::Initialize() {
    stored = std::make_unique<Framework::PlayerPrefsStoredValue<bool>>(Engine::Application::Current().GetSettings(),
                                                                       std::string(Key), false);
}

// Initialize must have run first: IsConsent answers false while there is no store, but the write
// below needs one. Once true is stored, later calls return early and do not reach the SDK.
void UserConsentSaver::SaveConsent() {
    if (IsConsent()) {
        return;
    }
    stored->SetValue(true);
    sdk->SetHasUserConsent(true);
}

void UserConsentProvider::Initialize() {
    sdk->SdkInitialized.Add(this, &UserConsentProvider::OnSdkInitialized);
}

void UserConsentProvider::OnSdkInitialized(const Sdk::MaxSdkConfiguration& configuration) {
    Engine::Log::Info("<color=yellow>Consent State</color>: {0}", Engine::EnumName(configuration.consentDialogState));
}

bool UserConsentProvider::IsInGdprRegion() {
    const bool inRegion = sdk->GetConfiguration().consentFlowUserGeography == Sdk::ConsentGeography::Gdpr;
    Engine::Log::Info("[Custom GDPR] IsInGdprRegion: {0}", inRegion ? "True" : "False");
    return inRegion;
}

void GdprWindow::Describe(Engine::TypeBuilder<GdprWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&GdprWindow::inputProvider)
        .Inject(&GdprWindow::signalBus)
        .Method("Accept", &GdprWindow::Accept);
}

void GdprWindow::Start() {
    Window::Start();
    // Pairs with the Enable in BeforeClosing, so a close by any route that runs that hook gives
    // input back.
    inputProvider->Disable();
}

void GdprWindow::Accept() {
    signalBus->Fire(ConsentFlowCompleted{});
    Close();
}

void GdprWindow::BeforeClosing() {
    Window::BeforeClosing();
    inputProvider->Enable();
}

void ShowGdprWindow::Run() {
    uiBuilder->CreateWindow<GdprWindow>(Framework::UiRootType::Local);
}

Engine::Task<> ApplyConsentCommand::Execute() {
    provider->SetConsent();
    return Engine::CompletedTask();
}

void TryShowGdprCommand::Run() {
    if (provider->IsConsent()) {
        return;
    }
    // The lock is taken before the signal goes out, because the handler's unlock has to find it
    // held.
    Lock();
    // The handler must know its own subscription, which exists only after Subscribe returns; the
    // shared slot is captured empty and filled by the assignment.
    auto subscription = std::make_shared<Engine::SignalSubscription>();
    Engine::SignalBus* bus = &*signalBus;
    *subscription = bus->Subscribe<ConsentFlowCompleted>([bus, subscription, unlock = GetUnlock()] {
        unlock();
        // One acceptance ends the wait, so a later ConsentFlowCompleted does not call this unlock
        // again.
        bus->Unsubscribe(*subscription);
    });
    bus->Fire(ConsentFlowStarting{});
}

void ConsentFlowSettingsButton::Start() {
    // The region is tested once, at start; a configuration that changes later does not alter the
    // button's visibility.
    GetObject().SetActive(userConsentProvider->IsInGdprRegion());
}

void ConsentFlowSettingsButton::LoadAndShowCmpFlow() {
    sdk->ShowCmpForExistingUser([](std::optional<Sdk::MaxError> error) {
        if (error) {
            Engine::Log::Error("CMP alert error: {0}", error->message);
        } else {
            Engine::Log::Info("CMP alert was shown successfully");
        }
    });
}

void LinkButton::Start() {
    Framework::ListenToButton(*this, [this] {
        // The url is read at each press, not when the listener is added; an empty one makes the
        // press do nothing.
        if (!url.empty()) {
            device->OpenUrl(url);
        }
    });
}

void GdprInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<UserConsentSaver, IUserConsentSaver>();
    container.Bind<UserConsentProvider, IUserConsentProvider>();
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.DeclareSignal<ConsentFlowStarting>();
    bus.DeclareSignal<ConsentFlowCompleted>();
    Framework::BindSignalToCommand<ConsentFlowStarting>(container).To<ShowGdprWindow>();
    Framework::BindSignalToCommand<ConsentFlowCompleted>(container).To<ApplyConsentCommand>();
}

void AddConsentTypes(Engine::TypeRegistry& registry) {
    registry.Add<GdprWindow>().Add<ConsentFlowSettingsButton>().Add<LinkButton>();
}

}  // namespace Kestrova::Vortane::Services
