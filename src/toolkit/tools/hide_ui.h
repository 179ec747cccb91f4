#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "framework/ui/window.h"

namespace Kestrova::Vortane::Toolkit {

/// A switch for UI controls that hides and shows a whole UI root: the group alpha on the first active root of the
/// target type in the open scenes goes to 0 or back to 1. Without such a root, or without a group on it, it does
/// nothing.
class HideUIComponent final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HideUIComponent>& type) {
        type.Field("targetUiRootType", &HideUIComponent::targetUiRootType)
            .Method("Hide", &HideUIComponent::Hide)
            .Method("Show", &HideUIComponent::Show);
    }

    void Hide() { SetAlpha(0.0F); }
    void Show() { SetAlpha(1.0F); }

    Framework::UiRootType targetUiRootType = Framework::UiRootType::Local;

private:
    void SetAlpha(float alpha) const;
};

}  // namespace Kestrova::Vortane::Toolkit
