#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class Transform;

/// Several targets seen as one, for a virtual camera to follow or look at: the weighted centre of their positions.
class TargetGroup final : public Component {
public:
    struct Member {
        static void Describe(TypeBuilder<Member>& type);

        Ref<Transform> target;
        /// 0 leaves the target out.
        float weight = 1.0F;
        /// Metres around the target that the group's box holds.
        float radius = 0.5F;
    };

    static void Describe(TypeBuilder<TargetGroup>& type);

    std::vector<Member> members;

    /// The weighted centre of the living members; the group's own position when none counts.
    Vector3 GetCentre() const;
    /// The box around the living members with their radii.
    Bounds GetBounds() const;
};

}  // namespace Engine
