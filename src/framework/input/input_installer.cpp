/*
 * Binds the input services into the container, the pointer service and the hot keys under their
 * interfaces too, and registers the joystick's view as a described type.
 */
#include "framework/input/input_installer.h"

#include "engine/scene/type_registry.h"
#include "framework/input/hot_keys.h"
#include "framework/input/input_provider.h"
#include "framework/input/joystick.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// Prepares nothing: input flows from the container's start.
class InputInitializer final : public IModuleInitializer {
public:
    void Prepare() override {}
};

}  // namespace

std::unique_ptr<IModuleInitializer> InputInstaller::GetModuleInitializer() {
    return std::make_unique<InputInitializer>();
}

void InputInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<InputProvider, IInputProvider>();
    container.Bind<HotKeyDebug, IHotKeyDebug>();
    container.Bind<Joystick>();
}

void AddInputTypes(Engine::TypeRegistry& registry) {
    // The view alone is added, as the services come from the container's bindings instead.
    registry.Add<JoystickView>();
}

}  // namespace Kestrova::Vortane::Framework
