/*
 * Turns the content's input asset into live actions. The constructor builds the action set from
 * the asset and looks up the map, its actions and both control schemes once, so that a missing
 * name shows there and not at first use. The references it hands out lead into that set, and
 * SetCallbacks puts one listener at a time on the actions.
 */
#include "framework/input/input_actions.h"

#include "engine/assets/resources.h"
#include "engine/core/errors.h"

namespace Kestrova::Vortane::Framework {
namespace {

std::shared_ptr<const Engine::InputActionAsset> LoadAsset() {
    std::shared_ptr<const Engine::InputActionAsset> asset =
        Engine::Resources::Load<Engine::InputActionAsset>(InputActions::assetPath);
    if (!asset) {
        throw Engine::Error(Engine::Format(
            "The input actions are missing: the content needs \"{0}.json\", an InputActionAsset with the map "
            "\"Gameplay\".",
            InputActions::assetPath));
    }
    return asset;
}

const Engine::ControlSchemeSettings& RequireScheme(const Engine::InputActionSet& set, std::string_view name) {
    const Engine::ControlSchemeSettings* scheme = set.GetAsset().FindControlScheme(name);
    if (scheme == nullptr) {
        throw Engine::Error(
            Engine::Format("The input actions have no control scheme \"{0}\": add it to the asset.", name));
    }
    return *scheme;
}

}  // namespace

InputActions::GameplayActions::GameplayActions(Engine::InputActionMap& map)
    : map(map), pointerMove(map.GetAction("PointerMove")), tap(map.GetAction("Tap")), hold(map.GetAction("Hold")) {}

void InputActions::GameplayActions::SetCallbacks(IGameplayActions* instance) {
    // The old instance's listeners come off before the new ones go on, so setting the same
    // instance again doesn't double them.
    for (Engine::InputAction* action : {&pointerMove, &tap, &hold}) {
        action->Started.RemoveAll(callbacks);
        action->Performed.RemoveAll(callbacks);
        action->Cancelled.RemoveAll(callbacks);
    }
    callbacks = instance;
    if (instance == nullptr) {
        return;
    }
    const std::pair<Engine::InputAction*, void (IGameplayActions::*)(const Engine::InputAction&)> hooks[] = {
        {&pointerMove, &IGameplayActions::OnPointerMove},
        {&tap, &IGameplayActions::OnTap},
        {&hold, &IGameplayActions::OnHold},
    };
    for (const auto& [action, method] : hooks) {
        for (Engine::Event<const Engine::InputAction&>* phase :
             {&action->Started, &action->Performed, &action->Cancelled}) {
            // The listener holds a bare pointer, so the instance has to be replaced or set to null
            // here before it is destroyed. Its method hears all three phases alike and has only
            // the action to tell them apart.
            phase->Add(instance,
                       [instance, method](const Engine::InputAction& raised) { (instance->*method)(raised); });
        }
    }
}

InputActions::InputActions() : InputActions(LoadAsset()) {}

// `set` has to stay declared before the other members: they are initialised in order of
// declaration and look into it.
InputActions::InputActions(std::shared_ptr<const Engine::InputActionAsset> asset)
    : set(Engine::InputActionSet::Create(std::move(asset))),
      gameplay(set->GetMap("Gameplay")),
      touchscreen(&RequireScheme(*set, "Touchscreen")),
      keyboardMouse(&RequireScheme(*set, "Keyboard&mouse")) {}

}  // namespace Kestrova::Vortane::Framework
