/*
 * Supplies the physics casts whose hits the locator's searches turn into located components. A
 * search reads the origin first, then calls one of a shape's two overrides, which differ only in
 * the flag that asks for every hit. Reach, mask and trigger handling come from the shared query,
 * so a shape adds just its own geometry.
 */
#include "game/player/missiles/cast_locator.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Game {

using Engine::RaycastHit;
using Engine::Vector3;

const Engine::Transform& CastLocator::GetAnchor() const {
    if (!castAnchor) {
        throw Engine::Error(
            Engine::Format("The cast locator on '{0}' has no castAnchor: set the transform that its casts start from.",
                           GetObject().GetName()));
    }
    return *castAnchor;
}

Vector3 CastLocator::GetOrigin() const {
    return GetAnchor().GetPosition();
}

// Reads the fields at each call, so a change counts from the next cast. The direction is passed on
// without being normalized.
Toolkit::CastQuery CastLocator::Query(Vector3 direction, bool all) const {
    return {direction, distance, targetMask, triggerInteraction, all};
}

std::vector<RaycastHit> RayCastLocator::GetCastResults(Vector3 direction) {
    return Toolkit::CastRay(GetOrigin(), Query(direction, false));
}

std::vector<RaycastHit> RayCastLocator::GetCastAllResults(Vector3 direction) {
    return Toolkit::CastRay(GetOrigin(), Query(direction, true));
}

std::vector<RaycastHit> SphereCastLocator::GetCastResults(Vector3 direction) {
    return Toolkit::CastSphere(GetOrigin(), sphereRadius, Query(direction, false));
}

std::vector<RaycastHit> SphereCastLocator::GetCastAllResults(Vector3 direction) {
    return Toolkit::CastSphere(GetOrigin(), sphereRadius, Query(direction, true));
}

std::vector<RaycastHit> BoxCastLocator::GetCastResults(Vector3 direction) {
    // Only the anchor's position counts here: turning the anchor does not turn the box.
    return Toolkit::CastBox(GetOrigin(), boxHalfExtents, orientation, Query(direction, false));
}

std::vector<RaycastHit> BoxCastLocator::GetCastAllResults(Vector3 direction) {
    return Toolkit::CastBox(GetOrigin(), boxHalfExtents, orientation, Query(direction, true));
}

std::vector<RaycastHit> CapsuleCastLocator::GetCastResults(Vector3 direction) {
    // The end points follow the anchor's rotation, while the radius is passed as it stands. The
    // search still times hits from the anchor's position: at 5 metres in 0.5 seconds, a hit 2
    // metres from it waits 0.2 seconds.
    const Engine::Transform& anchor = GetAnchor();
    return Toolkit::CastCapsule(anchor.TransformPoint(point1LocalOffset), anchor.TransformPoint(point2LocalOffset),
                                spheresRadius, Query(direction, false));
}

std::vector<RaycastHit> CapsuleCastLocator::GetCastAllResults(Vector3 direction) {
    const Engine::Transform& anchor = GetAnchor();
    return Toolkit::CastCapsule(anchor.TransformPoint(point1LocalOffset), anchor.TransformPoint(point2LocalOffset),
                                spheresRadius, Query(direction, true));
}

}  // namespace Kestrova::Vortane::Game
