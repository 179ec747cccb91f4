/*
 * Reduces a list of weighted targets to one point and one box. Both walks skip members whose
 * reference yields no transform or whose weight is not above zero, and both fall back on the
 * group's own position when no member counts.
 */
#include "engine/camera/target_group.h"

#include "engine/scene/transform.h"

namespace Engine {

void TargetGroup::Member::Describe(TypeBuilder<Member>& type) {
    type.Field("target", &Member::target).Field("weight", &Member::weight).Field("radius", &Member::radius);
}

void TargetGroup::Describe(TypeBuilder<TargetGroup>& type) {
    type.Field("members", &TargetGroup::members);
}

Vector3 TargetGroup::GetCentre() const {
    Vector3 sum(0.0F);
    float weights = 0.0F;
    for (const Member& member : members) {
        if (const Transform* target = member.target.Get(); target != nullptr && member.weight > 0.0F) {
            sum += target->GetPosition() * member.weight;
            weights += member.weight;
        }
    }
    // Targets at 0 and 10 on one axis with weights 1 and 3 give 30 / 4 = 7.5. The test also keeps
    // an empty group from dividing by zero.
    return weights > 0.0F ? sum / weights : GetTransform().GetPosition();
}

Bounds TargetGroup::GetBounds() const {
    bool any = false;
    Bounds bounds{GetTransform().GetPosition(), Vector3(0.0F)};
    for (const Member& member : members) {
        if (const Transform* target = member.target.Get(); target != nullptr && member.weight > 0.0F) {
            const Bounds around{target->GetPosition(), Vector3(member.radius)};
            if (any) {
                bounds.Encapsulate(around);
            } else {
                // The first counted member replaces the starting box instead of growing it, or the
                // group's own position would stretch every result.
                bounds = around;
                any = true;
            }
        }
    }
    return bounds;
}

}  // namespace Engine
