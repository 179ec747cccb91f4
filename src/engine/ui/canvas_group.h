#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Object;

/// Fades, locks or lets taps through a whole part of an interface at once. Groups nest: the alphas multiply, and
/// any group that is not interactable or lets raycasts through makes everything under it so, up to a group that
/// ignores its parents.
class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    /// The product of the alphas of the enabled groups on the object and above it.
    static float GetAlphaAt(const Object& object);
    /// Whether the controls on the object may be used.
    static bool IsInteractableAt(const Object& object);
    /// Whether the graphics on the object take raycasts.
    static bool BlocksRaycastsAt(const Object& object);

    /// 0 to 1.
    float alpha = 1.0F;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// The groups above this one have no say under it.
    bool ignoreParentGroups = false;
};

}  // namespace Engine
