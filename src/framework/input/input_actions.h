#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/input_action.h"

namespace Kestrova::Vortane::Framework {

/// Hears the phases of the map "Gameplay", one member an action.
class IGameplayActions {
public:
    virtual ~IGameplayActions() = default;
    virtual void OnPointerMove(const Engine::InputAction& action) = 0;
    virtual void OnTap(const Engine::InputAction& action) = 0;
    virtual void OnHold(const Engine::InputAction& action) = 0;
};

/// The game's action asset "InputActions" made live: the map "Gameplay" with its actions `PointerMove`, `Tap` and
/// `Hold`, and the control schemes "Touchscreen" and "Keyboard&mouse".
class InputActions {
public:
    static constexpr std::string_view assetPath = "InputActions";

    /// The map "Gameplay" and its three actions.
    class GameplayActions {
    public:
        explicit GameplayActions(Engine::InputActionMap& map);

        Engine::InputAction& GetPointerMove() const { return pointerMove; }
        Engine::InputAction& GetTap() const { return tap; }
        Engine::InputAction& GetHold() const { return hold; }
        Engine::InputActionMap& Get() const { return map; }
        void Enable() { map.Enable(); }
        void Disable() { map.Disable(); }
        bool IsEnabled() const { return map.IsEnabled(); }
        /// Moves the started, performed and cancelled phases of the three actions from the instance that heard them
        /// to this one; null hooks none.
        void SetCallbacks(IGameplayActions* instance);

    private:
        Engine::InputActionMap& map;
        Engine::InputAction& pointerMove;
        Engine::InputAction& tap;
        Engine::InputAction& hold;
        IGameplayActions* callbacks = nullptr;
    };

    /// From the content's asset; throws Error when there is none, or when it lacks the map or one of its actions.
    InputActions();
    explicit InputActions(std::shared_ptr<const Engine::InputActionAsset> asset);

    Engine::InputActionSet& GetSet() const { return *set; }
    GameplayActions& GetGameplay() { return gameplay; }

    void Enable() { set->Enable(); }
    void Disable() { set->Disable(); }
    /// A control scheme's binding group, or none for every binding.
    void SetBindingMask(std::optional<std::string> group) { set->SetBindingMask(std::move(group)); }
    const Engine::ControlSchemeSettings& GetTouchscreenScheme() const { return *touchscreen; }
    const Engine::ControlSchemeSettings& GetKeyboardMouseScheme() const { return *keyboardMouse; }

private:
    std::shared_ptr<Engine::InputActionSet> set;
    GameplayActions gameplay;
    const Engine::ControlSchemeSettings* touchscreen;
    const Engine::ControlSchemeSettings* keyboardMouse;
};

}  // namespace Kestrova::Vortane::Framework
