/*
 * Gives each cast locator shape its two physics sweeps and supplies the anchor they start from.
 * The search templates in the header call one of the two virtual overrides at each step, chosen by
 * castAll, and the override reads the anchor, packs the settings with Query and hands both to the
 * matching Cast function. Nothing is cached between steps, so moving the anchor or changing the
 * mask or the shape during an expanding search affects its next sweep.
 */
#include "toolkit/locators/cast_locator.h"

#include "engine/core/text.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::RaycastHit;
using Engine::Vector3;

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

// Tests the anchor itself instead of going through GetAnchor, so a locator that has not been set
// up yet draws nothing rather than throwing. The sphere's radius is castDistance alone; the size
// of the swept shape is not added.
void CastLocator::DrawLocationArea() {
    if (showLocationArea && locationAnchor) {
        Engine::DebugLines::AddSphere(locationAnchor->GetPosition(), castDistance, locationAreaColor);
    }
}

// The direction is passed on as given, without being normalised here.
CastQuery CastLocator::Query(Vector3 direction, float distance, bool all) const {
    return {direction, distance, locationMask, triggerInteraction, all};
}

std::vector<RaycastHit> RayCastLocator::GetCastResults(Vector3 direction, float distance) {
    return CastRay(GetAnchorPosition(), Query(direction, distance, false));
}

std::vector<RaycastHit> RayCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return CastRay(GetAnchorPosition(), Query(direction, distance, true));
}

std::vector<RaycastHit> SphereCastLocator::GetCastResults(Vector3 direction, float distance) {
    return CastSphere(GetAnchorPosition(), sphereRadius, Query(direction, distance, false));
}

std::vector<RaycastHit> SphereCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return CastSphere(GetAnchorPosition(), sphereRadius, Query(direction, distance, true));
}

std::vector<RaycastHit> BoxCastLocator::GetCastResults(Vector3 direction, float distance) {
    return CastBox(GetAnchorPosition(), boxHalfExtents, orientation, Query(direction, distance, false));
}

std::vector<RaycastHit> BoxCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    return CastBox(GetAnchorPosition(), boxHalfExtents, orientation, Query(direction, distance, true));
}

// TransformPoint takes both offsets to world space at each cast: with an unrotated, unscaled
// anchor at (5, 0, 0), the offset (0, 1, 0) becomes (5, 1, 0). The radius is passed on
// untransformed, so scaling the anchor moves the end points but leaves the thickness as it is.
std::vector<RaycastHit> CapsuleCastLocator::GetCastResults(Vector3 direction, float distance) {
    const Engine::Transform& anchor = GetAnchor();
    return CastCapsule(anchor.TransformPoint(point1LocalOffset), anchor.TransformPoint(point2LocalOffset),
                       spheresRadius, Query(direction, distance, false));
}

std::vector<RaycastHit> CapsuleCastLocator::GetCastAllResults(Vector3 direction, float distance) {
    const Engine::Transform& anchor = GetAnchor();
    return CastCapsule(anchor.TransformPoint(point1LocalOffset), anchor.TransformPoint(point2LocalOffset),
                       spheresRadius, Query(direction, distance, true));
}

}  // namespace Kestrova::Vortane::Toolkit
