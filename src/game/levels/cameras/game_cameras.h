#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "framework/commands/injectable_view.h"

namespace Engine {
class CameraBrain;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// What a level camera is for; the controller shows the cameras of one type at a time.
enum class CameraType : std::int32_t {
    None = 0,
    Home = 1,
    Entry = 2,
    Game = 3,
    End = 4,
};

enum class CameraShakeType : std::int32_t {
    Light = 0,
    Heavy = 1,
};

/// How hard a shake wobbles: the gains scale the profile's movement and pace.
class CameraNoise final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CameraNoise>& type) {
        type.Field("amplitudeGain", &CameraNoise::amplitudeGain)
            .Field("frequencyGain", &CameraNoise::frequencyGain)
            .Field("shakeNoise", &CameraNoise::shakeNoise);
    }

    float amplitudeGain = 1.0F;
    float frequencyGain = 1.0F;
    Engine::CameraNoise shakeNoise;
};

/// One shake preset: it rises and falls within `transitionTime`, then the camera takes no other shake for
/// `duration`. Seconds of game time.
class CameraShake final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CameraShake>& type) {
        type.Field("shakeType", &CameraShake::type)
            .Field("noise", &CameraShake::noise)
            .Field("transitionTime", &CameraShake::transitionTime)
            .Field("duration", &CameraShake::duration);
    }

    /// "shakeType" in data, as "type" names the asset's own type there.
    CameraShakeType type = CameraShakeType::Light;
    std::shared_ptr<const CameraNoise> noise;
    float transitionTime = 0.3F;
    float duration = 0.5F;
};

/// A level camera of one type over the rig camera it drives, which sits on the same object: switching it switches
/// that object, and a shake drives the rig camera's noise.
class VirtualCamera : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VirtualCamera>& type) {
        type.Field("cameraType", &VirtualCamera::type).Field("cm", &VirtualCamera::cm);
    }

    Engine::VirtualCamera* Camera() const { return cm.Get(); }
    CameraType GetCameraType() const { return type; }
    /// The active flag of this component's own object.
    bool IsActive() const { return GetObject().IsActiveSelf(); }
    bool IsShaking() const { return isShaking; }
    float GetAmplitudeGain() const { return amplitudeGain; }
    float GetFrequencyGain() const { return frequencyGain; }

    /// Switches only when the flag differs.
    virtual void SetActive(bool active);
    /// Sets the rig camera's object; a shake under way ends with zero gains.
    virtual void SetActiveInternal(bool active);
    /// Starts the shake; with none, or one without noise, the gains fall to 0 at once.
    virtual void SetShake(std::shared_ptr<const CameraShake> shake);

    /// The rig camera looks at and follows the target.
    void LookAt(Engine::Transform& target);
    void ResetLook();

    /// "cameraType" in data, as "type" names the component's own type there.
    CameraType type = CameraType::None;
    Engine::Ref<Engine::VirtualCamera> cm;

private:
    Engine::Routine Shake(std::shared_ptr<const CameraShake> shake);
    void SetGains(float amplitude, float frequency);
    void StopGainTweens();

    bool isShaking = false;
    Engine::Routine noiseRoutine;
    Engine::CameraNoise profile;
    float amplitudeGain = 0.0F;
    float frequencyGain = 0.0F;
    Engine::Tween amplitudeTween;
    Engine::Tween frequencyTween;
};

/// The camera a player's head carries.
class GameCamera final : public VirtualCamera {
public:
    static void Describe(Engine::TypeBuilder<GameCamera>& type) { type.Base<VirtualCamera>(); }
};

/// The level scene's cameras: it shows those of one type, takes each new player's head camera in, and shakes the
/// live ones. Reachable through the container above its scene.
class GameCamerasController final : public Framework::InjectableView<GameCamerasController> {
public:
    static void Describe(Engine::TypeBuilder<GameCamerasController>& type) {
        type.Base<Framework::InjectableView<GameCamerasController>>()
            .Field("shakes", &GameCamerasController::shakes)
            .Field("cameras", &GameCamerasController::cameras);
    }

    CameraType GetCurrentCameraType() const { return currentCameraType; }
    VirtualCamera* GetCurrentCamera() const { return currentCamera.Get(); }
    const std::vector<Engine::Ref<VirtualCamera>>& GetCameras() const { return cameras; }
    float GetDefaultBlend() const { return defaultBlend; }
    /// The game's main camera, looked up again when it has gone; null without one.
    Engine::Camera* GetMainCamera();

    /// Lists the camera last, and shows it when its type is the current one.
    void UpdateCamera(VirtualCamera& camera);
    /// Drops cameras that have gone, shows every camera of the type and hides the others; the last listed of the
    /// type becomes the current one.
    void SwitchCameraTo(CameraType cameraType);
    /// Every active camera that is not shaking takes the first preset of the type; nothing without one.
    void ShakeCamera(CameraShakeType shakeType);
    /// The first listed of the type; throws Error when there is none.
    VirtualCamera& GetCamera(CameraType cameraType) const;
    /// Runs the action once, on the first frame, two frames from now or later, on which the main camera is not
    /// blending.
    void ExecuteAfterBlend(std::function<void()> action);

    std::vector<std::shared_ptr<const CameraShake>> shakes;
    std::vector<Engine::Ref<VirtualCamera>> cameras;

protected:
    void Created() override;

private:
    Engine::Routine WaitForBlend(std::function<void()> action);
    /// The main camera's blending, taken again when the main camera has gone: a level area brings its own.
    Engine::CameraBrain* GetBrain();

    Engine::Ref<Engine::Camera> mainCamera;
    CameraType currentCameraType = CameraType::None;
    Engine::Ref<VirtualCamera> currentCamera;
    Engine::Ref<Engine::CameraBrain> brain;
    float defaultBlend = 0.0F;
};

/// Turns its object toward the main camera every frame, on the axes it does not ignore.
class CameraFacingObject final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CameraFacingObject>& type) {
        type.Field("facingCamera", &CameraFacingObject::facingCamera)
            .Field("ignoreXOffset", &CameraFacingObject::ignoreXOffset)
            .Field("ignoreYOffset", &CameraFacingObject::ignoreYOffset)
            .Field("ignoreZOffset", &CameraFacingObject::ignoreZOffset)
            .Field("cameraOffset", &CameraFacingObject::cameraOffset);
    }

    Engine::Ref<Engine::Camera> facingCamera;
    bool ignoreXOffset = false;
    bool ignoreYOffset = false;
    bool ignoreZOffset = false;
    Engine::Vector3 cameraOffset{0.0F, 1.25F, 0.0F};

protected:
    void Created() override;
    void Update() override;

private:
    Engine::Vector3 vectorMask{1.0F};
};

}  // namespace Kestrova::Vortane::Game
