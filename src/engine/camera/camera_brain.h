#pragma once

#include "engine/async/event.h"
#include "engine/camera/virtual_camera.h"
#include "engine/tween/ease.h"

namespace Engine {

class Camera;
class Clock;
class FrameLoop;

/// Sits beside a real Camera and drives it: the enabled virtual camera of the highest priority goes live by itself,
/// and a change of live camera blends from the pose shown to the new one. Brains move at the frame's LateUpdate
/// point, after the components' late updates, once CameraBrain::Attach has registered them.
class CameraBrain final : public Component {
public:
    static void Describe(TypeBuilder<CameraBrain>& type);

    ~CameraBrain() override;

    /// Seconds that a change of live camera takes; 0 cuts.
    float blendTime = 0.8F;
    Ease blendEase = Ease::InOutCubic;

    /// The live virtual camera, or null.
    VirtualCamera* GetLive() const { return live.Get(); }
    bool IsBlending() const { return blendElapsed < blendDuration; }
    /// Raised with the new live camera when it changes.
    Event<VirtualCamera&> LiveChanged;

    /// Picks the live camera, moves the virtual cameras by `seconds` and puts the camera where they say.
    void Advance(float seconds);

    /// Moves every brain at the loop's LateUpdate point by the clock's game time.
    static void Attach(FrameLoop& loop, const Clock& clock);

protected:
    void Enabled() override;
    void Disabled() override;

private:
    void Show(const CameraState& state);

    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing;
    /// The pose shown when the blend began, for an outgoing camera that has gone.
    CameraState blendFrom;
    float blendElapsed = 0.0F;
    float blendDuration = 0.0F;
    bool registered = false;
};

}  // namespace Engine
