#pragma once

#include <vector>

#include "engine/physics/physics.h"

namespace Kestrova::Vortane::Toolkit {

/// The sweeps behind every cast locator, the toolkit's and the game's alike: the first hit as a list of one (or
/// none), or with `all` every hit in the order the physics gives them.
struct CastQuery {
    Engine::Vector3 direction{0.0F};
    float distance = 0.0F;
    Engine::LayerMask mask;
    Engine::QueryTriggers triggers = Engine::QueryTriggers::UseGlobal;
    bool all = false;
};

std::vector<Engine::RaycastHit> CastRay(Engine::Vector3 origin, const CastQuery& query);
std::vector<Engine::RaycastHit> CastSphere(Engine::Vector3 origin, float radius, const CastQuery& query);
std::vector<Engine::RaycastHit> CastBox(Engine::Vector3 centre, Engine::Vector3 halfExtents,
                                        Engine::Quaternion orientation, const CastQuery& query);
std::vector<Engine::RaycastHit> CastCapsule(Engine::Vector3 point1, Engine::Vector3 point2, float radius,
                                            const CastQuery& query);

}  // namespace Kestrova::Vortane::Toolkit
