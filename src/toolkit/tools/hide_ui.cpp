/*
 * Finds the UI root of the target type and sets the alpha of its canvas group.
 */
#include "toolkit/tools/hide_ui.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"

namespace Kestrova::Vortane::Toolkit {

void HideUIComponent::SetAlpha(float alpha) const {
    for (const Framework::UiRoot* root : Engine::World::Current().FindComponents<Framework::UiRoot>()) {
        if (root->GetType() == targetUiRootType) {
            if (auto* group = root->GetObject().GetComponent<Engine::CanvasGroup>()) {
                group->alpha = alpha;
            }
            // The search ends at the first match, with or without a group, so later roots of that
            // type keep their alpha.
            return;
        }
    }
}

}  // namespace Kestrova::Vortane::Toolkit
