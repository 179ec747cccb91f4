#include "toolkit/locators/cast_locator.h"

#include "engine/core/text.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

std::vector<RaycastHit> ToList(const std::optional<RaycastHit>& hit) {
    return hit ? std::vector<RaycastHit>{*hit} : std::vector<RaycastHit>{};
}

}  // namespace

const Engine::Transform& CastLocator::GetAnchor() const {
    if (!locationAnchor) {
        throw Engine::Error(Engine::Format(
            "The locator on '{0}' has no locationAnchor: set the transform it casts from.", GetObject().GetName()));
    }
    return *locationAnchor;
}

Vector3 CastLocator::GetAnchorPosition() const {
    return GetAnchor().GetPosition();
}

void CastLocator::DrawLocationArea() {
    if (showLocationArea && locationAnchor) {
        Engine::DebugLines::AddSphere(locationAnchor->GetPosition(), castDistance, locationAreaColor);
    }
}

std::vector<RaycastHit> RayCastLocator::GetCastResults(Vector3 direction, float distance) {
    return ToList(
        Physics::Current().Raycast(GetAnchorPosition(), direction, distance, locationMask, triggerInteraction));
}

std::vector<RaycastHit> RayCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return Physics::Current().RaycastAll(GetAnchorPosition(), direction, distance, locationMask, triggerInteraction);
}

std::vector<RaycastHit> SphereCastLocator::GetCastResults(Vector3 direction, float distance) {
    return ToList(Physics::Current().SphereCast(GetAnchorPosition(), sphereRadius, direction, distance, locationMask,
                                                triggerInteraction));
}

std::vector<RaycastHit> SphereCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return Physics::Current().SphereCastAll(GetAnchorPosition(), sphereRadius, direction, distance, locationMask,
                                            triggerInteraction);
}

std::vector<RaycastHit> BoxCastLocator::GetCastResults(Vector3 direction, float distance) {
    return ToList(Physics::Current().BoxCast(GetAnchorPosition(), boxHalfExtents, orientation, direction, distance,
                                             locationMask, triggerInteraction));
}

std::vector<RaycastHit> BoxCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return Physics::Current().BoxCastAll(GetAnchorPosition(), boxHalfExtents, orientation, direction, distance,
                                         locationMask, triggerInteraction);
}

std::vector<RaycastHit> CapsuleCastLocator::GetCastResults(Vector3 direction, float distance) {
    const Engine::Transform& anchor = GetAnchor();
    return ToList(Physics::Current().CapsuleCast(anchor.TransformPoint(point1LocalOffset),
                                                 anchor.TransformPoint(point2LocalOffset), spheresRadius, direction,
                                                 distance, locationMask, triggerInteraction));
}

std::vector<RaycastHit> CapsuleCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    const Engine::Transform& anchor = GetAnchor();
    return Physics::Current().CapsuleCastAll(anchor.TransformPoint(point1LocalOffset),
                                             anchor.TransformPoint(point2LocalOffset), spheresRadius, direction,
                                             distance, locationMask, triggerInteraction);
}

}  // namespace Kestrova::Vortane::Toolkit
