/*
 * Keeps the registered debug actions and, under a debug identity, polls the list on every Tick.
 * Register injects an action before storing it; the poll then asks IsTriggered, and only a
 * positive answer leads to GetAction and the call of what it returns. The triggers read the
 * current Input, combining keys that are held with a press that began in this frame.
 */
#include "framework/input/hot_keys.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Framework {

bool KeyboardAction::IsTriggered() const {
    const Engine::Input& input = Engine::Input::Current();
    const bool alt = input.IsHeld(Engine::Key::LeftAlt) || input.IsHeld(Engine::Key::RightAlt);
    const bool ctrl = input.IsHeld(Engine::Key::LeftCtrl) || input.IsHeld(Engine::Key::RightCtrl);
    return alt && ctrl && input.WasPressedThisFrame(GetKey());
}

bool MouseClickAction::IsTriggered() const {
    const Engine::Input& input = Engine::Input::Current();
    // The mouse's press is its left button.
    const bool pressed = input.WasPressedThisFrame(Engine::MouseButton::Left);
    const std::vector<Engine::Key> keys = GetKeys();
    return pressed && std::ranges::all_of(keys, [&input](Engine::Key key) { return input.IsHeld(key); });
}

bool LeftMouseClickAction::IsTriggered() const {
    return Engine::Input::Current().WasPressedThisFrame(Engine::MouseButton::Left) && MouseClickAction::IsTriggered();
}

void HotKeyDebug::Register(std::shared_ptr<DebugAction> action, const std::function<void(Engine::Container&)>& inject) {
    // Injected first, so an action whose injection throws is not stored.
    inject(*container);
    actions.push_back(std::move(action));
}

void HotKeyDebug::Tick() {
    if (Engine::Application::Current().GetIdentity().IsDebug()) {
        UpdateActions();
    }
}

void HotKeyDebug::UpdateActions() {
    // By index with the size read anew, and with a copy of the pointer, since a callback may
    // register an action and so reallocate the vector. An action kept twice fires twice.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::shared_ptr<DebugAction> action = actions[i];
        if (action->IsTriggered()) {
            action->GetAction()();
        }
    }
}

}  // namespace Kestrova::Vortane::Framework
