#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/enabled_list.h"

namespace Engine {

class Transform;

/// Where a camera is, where it looks and how wide.
struct CameraState {
    Vector3 position{0.0F};
    Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    /// Vertical, in degrees.
    float fieldOfView = 60.0F;
};

/// A slow wobble of the position and the aim, as a hand holds a camera.
struct CameraNoise {
    static void Describe(TypeBuilder<CameraNoise>& type);

    /// Metres of movement at most.
    float amplitude = 0.0F;
    /// Degrees of turn at most.
    float angle = 0.0F;
    /// Wobbles a second, roughly.
    float frequency = 0.5F;
};

/// Where a camera should be: it follows one target with an offset and looks at another, with damping. The real
/// camera's CameraBrain shows the enabled virtual camera of the highest priority and blends when that changes.
/// Its own transform is the pose it computes.
class VirtualCamera final : public Component {
public:
    static void Describe(TypeBuilder<VirtualCamera>& type);

    ~VirtualCamera() override;

    /// The highest goes live; of equals, the one enabled last.
    int priority = 10;
    /// Without one, the camera stays where its transform puts it.
    Ref<Transform> follow;
    /// Added to the follow target's position, turned with the target when `offsetInTargetSpace` is set.
    Vector3 followOffset = Vector3(0.0F, 3.0F, -6.0F);
    bool offsetInTargetSpace = false;
    /// Seconds to close nearly all (99%) of the distance to where the follow target wants it; 0 snaps.
    float followDamping = 0.3F;
    /// Without one, the camera keeps its transform's rotation.
    Ref<Transform> lookAt;
    /// Added to the look-at target's position in world space: a body's centre above its feet, say.
    Vector3 lookAtOffset = Vector3(0.0F);
    /// Seconds to turn nearly all of the way toward the look-at target; 0 snaps.
    float lookAtDamping = 0.15F;
    float fieldOfView = 60.0F;
    CameraNoise noise;

    /// The pose with its noise, as the brain takes it.
    CameraState GetState() const { return state; }
    /// Whether a brain shows it now, alone or as the target of a blend.
    bool IsLive() const { return live; }

    /// Moves toward its targets by `seconds` of time; the first step after going live snaps.
    void Advance(float seconds);
    /// Forgets where it was, so that the next step snaps to its targets.
    void Reset() { settled = false; }

    /// Enabled virtual cameras on active objects, in the order in which they were enabled.
    static std::span<VirtualCamera* const> GetActive();

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class CameraBrain;

    CameraState state;
    double noiseTime = 0.0;
    float noiseSeed = 0.0F;
    bool settled = false;
    bool live = false;
    EnabledSlot activeSlot;
};

}  // namespace Engine
