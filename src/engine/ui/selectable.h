#pragma once

#include "engine/scene/component.h"
#include "engine/ui/interface_input.h"

namespace Engine {

class Graphic;

enum class SelectionState : std::uint8_t { Normal, Pressed, Disabled };

/// The base of the controls: whether it may be used, and a target graphic tinted by its state. A control is
/// disabled while its own flag or a canvas group above it says so; a disabled control still takes raycasts, so
/// that taps over it do not reach what lies below, but does nothing with them.
class Selectable : public Component, public PressHandler {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    /// Its own flag and those of the canvas groups above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState GetState() const;

    /// Tinted by the state; none leaves every graphic as it is.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78F, 0.78F, 0.78F};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnPointerClick(const PointerEventData&) override {}

protected:
    void Enabled() override { UpdateTint(); }
    void Disabled() override;
    /// Follows the canvas groups above, which may change at any time.
    void LateUpdate() override { UpdateTint(); }
    void UpdateTint();

    bool interactable = true;

private:
    bool pressed = false;
};

}  // namespace Engine
