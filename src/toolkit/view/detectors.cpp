/*
 * Two components that act once per frame in LateUpdate, on fields filled from scene data or code.
 * The ray detector keeps its last result and compares it with the new one, so listeners hear about
 * changes instead of polling. The path aligner keeps no result: it reads the target's position
 * once, turns the target, then places its own object from that same reading.
 */
#include "toolkit/view/detectors.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/debug_lines.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Vector3;

void RaycastDetector::Describe(Engine::TypeBuilder<RaycastDetector>& type) {
    type.Field("rayAnchor", &RaycastDetector::rayAnchor)
        .Field("detectionLayerMask", &RaycastDetector::detectionLayerMask)
        .Field("detectionDistance", &RaycastDetector::detectionDistance)
        .Field("isEnabled", &RaycastDetector::isEnabled)
        .Field("drawRay", &RaycastDetector::drawRay);
}

// While disabled, the result stays a miss, so switching the detector off after a hit still raises
// ResultAvailabilityChanged with false on the next pass.
void RaycastDetector::LateUpdate() {
    std::pair<bool, Engine::RaycastHit> result{false, {}};
    if (isEnabled) {
        const Engine::Transform* anchor = rayAnchor.Get();
        const Vector3 origin = anchor != nullptr ? anchor->GetPosition() : GetTransform().GetPosition();
        const Vector3 direction =
            Engine::Normalize(anchor != nullptr ? anchor->GetForward() : GetTransform().GetForward());
        if (std::optional<Engine::RaycastHit> hit =
                Engine::Physics::Current().Raycast(origin, direction, detectionDistance, detectionLayerMask)) {
            result = {true, *hit};
        }
        if (drawRay) {
            if (result.first) {
                Engine::DebugLines::Add(origin, result.second.point, Engine::Color(0.0F, 1.0F, 0.0F, 1.0F), 1.0F);
            } else {
                Engine::DebugLines::Add(origin, origin + direction * detectionDistance,
                                        Engine::Color(1.0F, 0.0F, 0.0F, 1.0F), 1.0F);
            }
        }
    }
    const std::pair<bool, Engine::RaycastHit> previous = lastHitInfo;
    // Stored before either event is raised, so a handler that calls GetLastHitInfo sees the new
    // result.
    lastHitInfo = result;
    if (result.first != previous.first) {
        ResultAvailabilityChanged.Raise(result.first);
    }
    const Vector3 moved = result.second.point - previous.second.point;
    // Compares the squared distance, which saves a square root: 1e-10 stands for a move of 0.00001
    // units, so smaller jitter raises nothing.
    if (glm::dot(moved, moved) >= 1e-10F) {
        ResultUpdated.Raise(lastHitInfo.second);
    }
}

void TransformPathAligner::Describe(Engine::TypeBuilder<TransformPathAligner>& type) {
    type.Field("targetTransform", &TransformPathAligner::targetTransform)
        .Field("rotationSensitivity", &TransformPathAligner::rotationSensitivity)
        .Field("lookaheadDistance", &TransformPathAligner::lookaheadDistance)
        .Field("isActive", &TransformPathAligner::isActive)
        .Field("lowerOffsetCapping", &TransformPathAligner::lowerOffsetCapping)
        .Field("upperOffsetCapping", &TransformPathAligner::upperOffsetCapping);
}

void TransformPathAligner::LateUpdate() {
    Engine::Transform* target = targetTransform.Get();
    if (!isActive || target == nullptr) {
        return;
    }
    const Vector3 p = target->GetPosition();
    // Aims at the point on the line x = 0 that lies lookaheadDistance ahead. With x = 1 and a
    // lookahead of 2 this is (-1, 0, 2), about 26.6 degrees away from a forward of (0, 0, 1).
    const Vector3 aim(-p.x, 0.0F, lookaheadDistance);
    const Vector3 forward = target->GetForward();
    float angle = 0.0F;
    const float lengths = glm::length(aim) * glm::length(forward);
    if (lengths >= 1e-15F) {
        // Rounding can push the quotient just past 1, where acos gives NaN; the length test above
        // likewise keeps out a division by zero.
        const float cosine = std::clamp(glm::dot(aim, forward) / lengths, -1.0F, 1.0F);
        angle = glm::degrees(std::acos(cosine));
        if (glm::cross(aim, forward).y < 0.0F) {
            angle = -angle;
        }
    }
    // The sign comes from the cross product. In the example above it is positive, so a sensitivity
    // of 0.6 turns the target by about -15.9 degrees, back towards the line.
    target->Rotate(Vector3(0.0F, -rotationSensitivity * angle, 0.0F), Engine::Space::Self);
    // The x and y limits are world coordinates, while those for z are relative to the target: with
    // the defaults, x = 1 becomes 0.5 and z stays as it is. Each lower limit must not exceed its
    // upper one, as std::clamp requires.
    GetTransform().SetPosition({std::clamp(p.x, lowerOffsetCapping.x, upperOffsetCapping.x),
                                std::clamp(p.y, lowerOffsetCapping.y, upperOffsetCapping.y),
                                std::clamp(p.z, p.z + lowerOffsetCapping.z, p.z + upperOffsetCapping.z)});
}

}  // namespace Kestrova::Vortane::Toolkit
