#pragma once

#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/ui/window.h"

namespace Engine {
class Dropdown;
class Text;
class Toggle;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class WeaponSceneForDebug;

/// The controls of the weapons preview: the weapon before, at and after the current index, a list to jump to any
/// weapon, switches for automatic attacks and wrap-around, and the way back home.
class WeaponDebugSceneWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<WeaponDebugSceneWindow>& type);

    void SelectNext();
    void SelectPrevious();
    /// Closes the window and leaves the preview.
    void Exit();

    WeaponSceneForDebug* GetTarget() const { return target.Get(); }

    Engine::Ref<Engine::Dropdown> weaponDropdown;
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Engine::Text> previousWeaponLabel;
    Engine::Ref<Engine::Text> currentWeaponLabel;
    Engine::Ref<Engine::Text> nextWeaponLabel;
    Engine::Ref<Engine::Toggle> autoPlayToggle;
    Engine::Ref<Engine::Toggle> cyclingToggle;

protected:
    /// Finds the preview in the open scenes and fills the controls from it; fails when there is none.
    void Start() override;
    void Destroyed() override;

private:
    void Refresh();
    WeaponSceneForDebug& GetPreview() const;

    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Ref<WeaponSceneForDebug> target;
};

}  // namespace Kestrova::Vortane::Game
