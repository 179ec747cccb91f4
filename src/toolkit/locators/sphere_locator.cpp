/*
 * Gives searches their centre and draws the full search sphere; both read the anchor's position at
 * the time of the call.
 */
#include "toolkit/locators/sphere_locator.h"

#include "engine/core/text.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {

Engine::Vector3 SphereLocator::GetAnchorPosition() const {
    if (!locationAnchor) {
        throw Engine::Error(
            Engine::Format("The sphere locator on '{0}' has no locationAnchor: set the transform it searches around.",
                           GetObject().GetName()));
    }
    return locationAnchor->GetPosition();
}

// Checks the anchor itself instead of calling GetAnchorPosition, so a locator without one draws
// nothing and does not throw.
void SphereLocator::DrawLocationArea() {
    if (showLocationArea && locationAnchor) {
        Engine::DebugLines::AddSphere(locationAnchor->GetPosition(), expandRadius, locationAreaColor);
    }
}

}  // namespace Kestrova::Vortane::Toolkit
