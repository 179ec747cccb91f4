#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/type_registry.h"
#include "framework/commands/command.h"
#include "framework/core/module_installer.h"
#include "framework/settings/stored_value.h"
#include "framework/ui/window.h"

namespace Kestrova::Vortane::Sdk {
class IDevice;
class IMaxSdk;
struct MaxSdkConfiguration;
}  // namespace Kestrova::Vortane::Sdk

namespace Kestrova::Vortane::Framework {
class IInputProvider;
class UiBuilder;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Services {

/// The consent window opens.
struct ConsentFlowStarting {};
/// The user accepted.
struct ConsentFlowCompleted {};

class IUserConsentSaver {
public:
    virtual ~IUserConsentSaver() = default;
    virtual bool IsConsent() const = 0;
    /// Stores the consent and tells the ad mediation, the first time only.
    virtual void SaveConsent() = 0;
};

/// The user's consent to personalised advertising, kept for good once given.
class UserConsentSaver final : public IUserConsentSaver, public Engine::IInitializable {
public:
    static constexpr std::string_view Key = "GdprUserConsent";

    static void Describe(Engine::TypeBuilder<UserConsentSaver>& type) { type.Inject(&UserConsentSaver::sdk); }

    void Initialize() override;
    bool IsConsent() const override { return stored && stored->GetValue(); }
    void SaveConsent() override;

private:
    Engine::Injected<Sdk::IMaxSdk> sdk;
    std::unique_ptr<Framework::PlayerPrefsStoredValue<bool>> stored;
};

class IUserConsentProvider {
public:
    virtual ~IUserConsentProvider() = default;
    virtual bool IsConsent() const = 0;
    virtual void SetConsent() = 0;
    /// Whether the mediation places the user where the consent rules apply; false while it does not know yet.
    virtual bool IsInGdprRegion() = 0;
};

class UserConsentProvider final : public IUserConsentProvider, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<UserConsentProvider>& type) {
        type.Inject(&UserConsentProvider::saver).Inject(&UserConsentProvider::sdk);
    }

    void Initialize() override;
    bool IsConsent() const override { return saver->IsConsent(); }
    void SetConsent() override { saver->SaveConsent(); }
    bool IsInGdprRegion() override;

private:
    void OnSdkInitialized(const Sdk::MaxSdkConfiguration& configuration);

    Engine::Injected<IUserConsentSaver> saver;
    Engine::Injected<Sdk::IMaxSdk> sdk;
};

/// Asks for consent, with the links to the legal texts; touch input is off while it is open.
class GdprWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<GdprWindow>& type);

    void Accept();

protected:
    void BeforeClosing() override;

private:
    void Start() override;

    Engine::Injected<Framework::IInputProvider> inputProvider;
    Engine::Injected<Engine::SignalBus> signalBus;
};

class ShowGdprWindow final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<ShowGdprWindow>& type) { type.Inject(&ShowGdprWindow::uiBuilder); }

protected:
    void Run() override;

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
};

class ApplyConsentCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<ApplyConsentCommand>& type) {
        type.Inject(&ApplyConsentCommand::provider);
    }
    Engine::Task<> Execute() override;

private:
    Engine::Injected<IUserConsentProvider> provider;
};

/// Opens the consent window unless consent is stored, and holds its chain until the user accepts.
class TryShowGdprCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<TryShowGdprCommand>& type) {
        type.Inject(&TryShowGdprCommand::provider).Inject(&TryShowGdprCommand::signalBus);
    }

protected:
    void Run() override;

private:
    Engine::Injected<IUserConsentProvider> provider;
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// The settings window's button that reopens the mediation's own consent flow; shown only in the consent region.
class ConsentFlowSettingsButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ConsentFlowSettingsButton>& type) {
        type.Inject(&ConsentFlowSettingsButton::userConsentProvider)
            .Inject(&ConsentFlowSettingsButton::sdk)
            .Method("LoadAndShowCmpFlow", &ConsentFlowSettingsButton::LoadAndShowCmpFlow);
    }

    void LoadAndShowCmpFlow();

private:
    void Start() override;

    Engine::Injected<IUserConsentProvider> userConsentProvider;
    Engine::Injected<Sdk::IMaxSdk> sdk;
};

/// A button that opens a page of the legal texts in the phone's browser.
class LinkButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LinkButton>& type) {
        type.Inject(&LinkButton::device).Field("url", &LinkButton::url);
    }

    std::string url;

private:
    void Start() override;

    Engine::Injected<Sdk::IDevice> device;
};

/// The module "Game.Gdpr": the stored consent, its window and the consent-region test.
class GdprInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Game.Gdpr"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::Highest; }

protected:
    void InstallBindings() override;
};

void AddConsentTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Services
