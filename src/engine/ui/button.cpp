/*
 * Describes onClick for data and invokes it on a click while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Engine
