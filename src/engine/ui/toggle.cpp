/*
 * Holds an on/off state and mirrors it in the check graphic. SetIsOn and clicks pass through
 * SetIsOnWithoutNotify, and SetIsOn adds the event.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Engine {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool value) {
    if (value != isOn) {
        SetIsOnWithoutNotify(value);
        // Raised after the state and graphic are updated, so a listener reading IsOn sees the new
        // value.
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::Enabled() {
    Selectable::Enabled();
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(isOn);
    }
}

}  // namespace Engine
