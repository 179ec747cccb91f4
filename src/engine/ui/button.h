#pragma once

#include "engine/scene/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

/// Raises its click when the pointer comes up over it after going down on it, while it may be used.
class Button final : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& type);

    void OnPointerClick(const PointerEventData& pointer) override;

    ListenerList onClick;
};

}  // namespace Engine
