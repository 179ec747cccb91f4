/*
 * Draws a control's state from its own flag, the canvas groups above it and whether it is pressed,
 * and tints the target graphic to match. The handlers that change the press end in UpdateTint,
 * which works the state out afresh instead of storing it.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractableAt(GetObject());
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Switching the control off ends its press, so that switching it on again under a held pointer
    // shows it as normal.
    pressed = pressed && value;
    UpdateTint();
}

SelectionState Selectable::GetState() const {
    // Comes before the press: a group that blocks the control while it is held shows it disabled,
    // and the kept press shows again if the group yields first.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = IsInteractable();
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    UpdateTint();
}

void Selectable::Disabled() {
    pressed = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    switch (GetState()) {
        case SelectionState::Normal:
            graphic->SetTint(normalColor);
            break;
        case SelectionState::Pressed:
            graphic->SetTint(pressedColor);
            break;
        case SelectionState::Disabled:
            graphic->SetTint(disabledColor);
            break;
    }
}

}  // namespace Engine
