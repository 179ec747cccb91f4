/*
 * Holds the parts of the sphere search that do not depend on the component type sought: the
 * checked centre, the facing of a result and the debug drawing.
 */
#include "game/player/missiles/sphere_locator.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/render/debug_lines.h"

namespace Kestrova::Vortane::Game {

Engine::Vector3 SphereLocator::GetCentre() const {
    if (!anchor) {
        throw Engine::Error(Engine::Format(
            "The sphere locator on '{0}' has no anchor: set the transform whose position is the sphere's centre.",
            GetObject().GetName()));
    }
    return anchor->GetPosition();
}

Engine::Vector3 SphereLocator::NormalTowards(Engine::Vector3 centre, Engine::Vector3 point) {
    const Engine::Vector3 normal = Engine::Normalize(centre - point);
    // A unit vector has a squared length of 1, so only a normal that came out nearly zero falls
    // below 1e-10 and is replaced.
    return glm::dot(normal, normal) < 1e-10F ? Engine::Vector3Up() : normal;
}

void SphereLocator::DrawLocatedArea() {
    if (showLocatedArea && anchor) {
        Engine::DebugLines::AddSphere(anchor->GetPosition(), radius, locatedAreaColor);
    }
}

}  // namespace Kestrova::Vortane::Game
