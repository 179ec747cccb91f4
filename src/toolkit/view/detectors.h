#pragma once

#include <utility>

#include "engine/async/event.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace Kestrova::Vortane::Toolkit {

/// Casts a ray along its anchor's forward each frame, late, and reports when it starts or stops hitting and when
/// the point it hits moves.
class RaycastDetector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RaycastDetector>& type);

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }
    const std::pair<bool, Engine::RaycastHit>& GetLastHitInfo() const { return lastHitInfo; }

    Engine::Event<bool> ResultAvailabilityChanged;
    Engine::Event<const Engine::RaycastHit&> ResultUpdated;

    Engine::Ref<Engine::Transform> rayAnchor;
    Engine::LayerMask detectionLayerMask;
    float detectionDistance = 0.0F;
    bool drawRay = false;

private:
    void LateUpdate() override;

    bool isEnabled = false;
    std::pair<bool, Engine::RaycastHit> lastHitInfo{false, {}};
};

/// Keeps a target heading for the path line x = 0 along the world's forward, and this object at the target's place
/// held within a corridor around it.
class TransformPathAligner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TransformPathAligner>& type);

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    Engine::Ref<Engine::Transform> targetTransform;
    /// The share of the heading error corrected each frame.
    float rotationSensitivity = 0.6F;
    float lookaheadDistance = 2.0F;
    Engine::Vector3 lowerOffsetCapping{-0.5F, -0.05F, -2.0F};
    Engine::Vector3 upperOffsetCapping{0.5F, 3.0F, 2.0F};

private:
    void LateUpdate() override;

    bool isActive = true;
};

}  // namespace Kestrova::Vortane::Toolkit
