/*
 * Answers what the groups around an object make of its alpha, its use and its raycasts. Each
 * question walks from the object to the root through VisitGroups and combines what it meets,
 * keeping no state between calls.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/object.h"

namespace Engine {
namespace {

/// Visits the enabled groups from the object up, until one ignores its parents.
template <class Visit>
void VisitGroups(const Object& object, Visit&& visit) {
    for (const Object* at = &object; at != nullptr; at = at->GetParent()) {
        bool last = false;
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->IsEnabled()) {
                visit(*group);
                // A disabled group neither counts nor ends the walk. The flag is tested after the
                // loop, so other groups on the same object still have their say.
                last = last || group->ignoreParentGroups;
            }
        }
        if (last) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::GetAlphaAt(const Object& object) {
    float alpha = 1.0F;
    // Each alpha is clamped before it is multiplied, so one of 2 cannot make up for a faded
    // parent: 2 under 0.5 gives 0.5.
    VisitGroups(object, [&alpha](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0F, 1.0F); });
    return alpha;
}

bool CanvasGroup::IsInteractableAt(const Object& object) {
    bool interactable = true;
    VisitGroups(object,
                [&interactable](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& object) {
    bool blocks = true;
    VisitGroups(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace Engine
