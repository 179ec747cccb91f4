/*
 * Turns a CastQuery and a shape into one call on the current physics, and gives the answer as a
 * list whichever kind of query was asked for. Each function picks the "all" form or the single-hit
 * form by query.all, and passes a single hit through ToList so that callers can loop over either
 * result in the same way.
 */
#include "toolkit/locators/cast_shapes.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

// Makes an absent hit an empty list, so a miss needs no separate check by the caller.
std::vector<RaycastHit> ToList(const std::optional<RaycastHit>& hit) {
    return hit ? std::vector<RaycastHit>{*hit} : std::vector<RaycastHit>{};
}

}  // namespace

std::vector<RaycastHit> CastRay(Vector3 origin, const CastQuery& query) {
    Physics& physics = Physics::Current();
    // Just one of the two queries runs. With three colliders along the ray, all = true can list
    // the three, while all = false gives a list of one.
    return query.all ? physics.RaycastAll(origin, query.direction, query.distance, query.mask, query.triggers)
                     : ToList(physics.Raycast(origin, query.direction, query.distance, query.mask, query.triggers));
}

std::vector<RaycastHit> CastSphere(Vector3 origin, float radius, const CastQuery& query) {
    Physics& physics = Physics::Current();
    return query.all
               ? physics.SphereCastAll(origin, radius, query.direction, query.distance, query.mask, query.triggers)
               : ToList(
                     physics.SphereCast(origin, radius, query.direction, query.distance, query.mask, query.triggers));
}

// The half extents reach from the centre to the faces, so (0.5, 1, 0.5) stands for a box of 1 by 2
// by 1 before it is turned by the orientation.
std::vector<RaycastHit> CastBox(Vector3 centre, Vector3 halfExtents, Engine::Quaternion orientation,
                                const CastQuery& query) {
    Physics& physics = Physics::Current();
    return query.all ? physics.BoxCastAll(centre, halfExtents, orientation, query.direction, query.distance, query.mask,
                                          query.triggers)
                     : ToList(physics.BoxCast(centre, halfExtents, orientation, query.direction, query.distance,
                                              query.mask, query.triggers));
}

// Both points are handed to the physics as they come, so a caller that keeps them in local space
// has to transform them first, as CapsuleCastLocator does.
std::vector<RaycastHit> CastCapsule(Vector3 point1, Vector3 point2, float radius, const CastQuery& query) {
    Physics& physics = Physics::Current();
    return query.all ? physics.CapsuleCastAll(point1, point2, radius, query.direction, query.distance, query.mask,
                                              query.triggers)
                     : ToList(physics.CapsuleCast(point1, point2, radius, query.direction, query.distance, query.mask,
                                                  query.triggers));
}

}  // namespace Kestrova::Vortane::Toolkit
