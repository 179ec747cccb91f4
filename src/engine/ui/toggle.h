#pragma once

#include "engine/scene/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

/// A switch that a click turns over. Its check graphic shows while it is on.
class Toggle final : public Selectable {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return isOn; }
    /// Raises onValueChanged only when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& pointer) override;

    /// Shown while on.
    Ref<Graphic> graphic;
    ValueListenerList<bool> onValueChanged;

protected:
    void Enabled() override;

private:
    void ShowGraphic() const;

    bool isOn = true;
};

}  // namespace Engine
