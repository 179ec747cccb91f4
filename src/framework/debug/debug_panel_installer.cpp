/*
 * Registers the debug panel's services in the container and then gives the panel its own three
 * options. InstallBindings has to run before Prepare, because the router and both controllers that
 * Prepare uses are bound there. After that, control comes back through the options' callbacks,
 * which pass each new value to the scheduler's clock or to a controller.
 */
#include "framework/debug/debug_panel_installer.h"

#include "engine/platform/application.h"
#include "framework/debug/debug_options.h"
#include "framework/debug/debug_panel.h"
#include "framework/debug/module_validation.h"

namespace Kestrova::Vortane::Framework {
namespace {

class Initializer final : public ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::router).Inject(&Initializer::alphaController).Inject(&Initializer::buttonController);
    }

    void Prepare() override {
        auto timeScale = std::make_shared<RuntimeOption>();
        timeScale->Name = "Time Scale";
        timeScale->Min = 0.0F;
        timeScale->Max = 3.0F;
        timeScale->Default = 1.0F;
        // Looks the application up on each change and captures nothing, so the callback holds no
        // clock that could go stale. At 0.5 time runs at half speed, at 0 it stands still.
        timeScale->OnValueChanged = [](float value) {
            Engine::Application::Current().GetScheduler().GetClock().SetTimeScale(value);
        };
        router->AddOption(timeScale);

        auto alpha = std::make_shared<RuntimeOption>();
        alpha->Name = "Panel alpha";
        alpha->Min = 0.01F;
        alpha->Max = 1.0F;
        alpha->Default = 1.0F;
        // Captures the controller's address and not this initializer, so the callback does not
        // need the initializer to live on; the controller itself must outlive the option.
        alpha->OnValueChanged = [controller = &*alphaController](float value) { controller->SetNewAlpha(value); };
        router->AddOption(alpha);

        auto button = std::make_shared<ToggleOption>();
        button->Name = "Visible debug button";
        button->Default = true;
        button->OnValueChanged = [controller = &*buttonController](bool value) { controller->SetNewAlpha(value); };
        router->AddOption(button);
    }

private:
    Engine::Injected<DebugOptionsRouter> router;
    Engine::Injected<DebugPanelAlphaController> alphaController;
    Engine::Injected<DebugButtonVisibilityController> buttonController;
};

}  // namespace

std::unique_ptr<IModuleInitializer> DebugPanelInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

void DebugPanelInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<RuntimeOptions>();
    container.Bind<ToggleOptions>();
    container.Bind<InvokableOptions>();
    container.Bind<DebugPanelAlphaController>();
    container.Bind<DebugButtonVisibilityController>();
    container.Bind<LastTabIndexProvider>();
    container.Bind<IDebugPanelFactory>().To<DebugPanelFactoryProxy>();
    BindSettings<DebugTabSettings>(container);
    container.Bind<DebugOptionsRouter>();
    // Bound as itself and as the interface: the list and the indicator inject IDebugModuleVerifier
    // and must read the same object that Initialize filled.
    container.Bind<DebugModuleVerifier, IDebugModuleVerifier>();
}

}  // namespace Kestrova::Vortane::Framework
