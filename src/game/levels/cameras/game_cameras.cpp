/*
 * Switches between virtual cameras by type, shakes the active ones and turns objects by a camera.
 * The controller keeps a list that cameras enter through UpdateCamera, and it passes switches and
 * shakes on to them. Each VirtualCamera wraps an engine camera and tweens two gains that scale a
 * noise profile. The main camera and its brain are looked up when needed, and ExecuteAfterBlend
 * polls that brain before it runs its action.
 */
#include "game/levels/cameras/game_cameras.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/async/waits.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Kestrova::Vortane::Game {

void VirtualCamera::SetActive(bool active) {
    // Repeating the present state does nothing, which matters because SetActiveInternal would cut
    // off a running shake.
    if (active != IsActive()) {
        SetActiveInternal(active);
    }
}

void VirtualCamera::SetActiveInternal(bool active) {
    // Switching this object off ends the routine by itself, so whether one ran is taken first.
    const bool shaking = noiseRoutine.IsRunning();
    if (Engine::VirtualCamera* camera = cm.Get()) {
        camera->GetObject().SetActive(active);
    }
    if (shaking) {
        noiseRoutine.Stop();
        // A routine stopped midway never reaches its last line, so this clears isShaking and the
        // gains in its place.
        SetShake(nullptr);
    }
}

void VirtualCamera::SetShake(std::shared_ptr<const CameraShake> shake) {
    if (!cm) {
        isShaking = false;
        return;
    }
    // Null, or a preset without noise, brings the camera to rest. The tweens are killed before the
    // gains are zeroed, as a live one would write its own value over the zero.
    if (shake == nullptr || !shake->noise) {
        isShaking = false;
        StopGainTweens();
        SetGains(0.0F, 0.0F);
        return;
    }
    // Stopping the routine does not end the tweens it began, so both are stopped; otherwise old
    // and new tweens would write the same gains.
    noiseRoutine.Stop();
    StopGainTweens();
    noiseRoutine = Shake(std::move(shake));
}

Engine::Routine VirtualCamera::Shake(std::shared_ptr<const CameraShake> shake) {
    // The transition time covers the rise and the fall together: 0.4 gives 0.2 seconds for each.
    const float half = shake->transitionTime * 0.5F;
    // Refers into the preset across the waits below, which holds because the coroutine keeps its
    // own shared pointer to it.
    const CameraNoise& noise = *shake->noise;
    profile = noise.shakeNoise;
    isShaking = true;
    // Makes the setter for one tween. It stores that tween's gain and then applies both, so
    // neither tween disturbs the other's value. The pointer is captured by value, so the setter
    // does not lean on this routine's frame.
    const auto step = [this](float* gain) {
        return [this, gain](float value) {
            *gain = value;
            SetGains(amplitudeGain, frequencyGain);
        };
    };
    amplitudeTween =
        Engine::Tween::Value(amplitudeGain, noise.amplitudeGain, half, step(&amplitudeGain)).SetTarget(*this);
    frequencyTween =
        Engine::Tween::Value(frequencyGain, noise.frequencyGain, half, step(&frequencyGain)).SetTarget(*this);
    co_await Engine::Seconds(half);
    // The rising tweens are ended first, and the falling ones start from whatever gains have been
    // reached.
    StopGainTweens();
    amplitudeTween = Engine::Tween::Value(amplitudeGain, 0.0F, half, step(&amplitudeGain)).SetTarget(*this);
    frequencyTween = Engine::Tween::Value(frequencyGain, 0.0F, half, step(&frequencyGain)).SetTarget(*this);
    co_await Engine::Seconds(half);
    co_await Engine::Seconds(shake->duration);
    isShaking = false;
}

void VirtualCamera::SetGains(float amplitude, float frequency) {
    amplitudeGain = amplitude;
    frequencyGain = frequency;
    if (Engine::VirtualCamera* camera = cm.Get()) {
        // The amplitude gain scales both shift and angle: at 0.5, a profile with amplitude 2 and
        // angle 4 gives 1 and 2. The frequency has its own gain.
        camera->noise.amplitude = profile.amplitude * amplitude;
        camera->noise.angle = profile.angle * amplitude;
        camera->noise.frequency = profile.frequency * frequency;
    }
}

void VirtualCamera::StopGainTweens() {
    amplitudeTween.Kill();
    frequencyTween.Kill();
}

void VirtualCamera::LookAt(Engine::Transform& target) {
    if (Engine::VirtualCamera* camera = cm.Get()) {
        camera->lookAt = Engine::Ref<Engine::Transform>(&target);
        camera->follow = Engine::Ref<Engine::Transform>(&target);
    }
}

void VirtualCamera::ResetLook() {
    if (Engine::VirtualCamera* camera = cm.Get()) {
        camera->lookAt = {};
        camera->follow = {};
    }
}

void GameCamerasController::Created() {
    InjectableView::Created();
    GetBrain();
}

Engine::CameraBrain* GameCamerasController::GetBrain() {
    // Searches only while no main camera is held, so a lost one is replaced at the next call.
    if (!mainCamera) {
        mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::FindMain());
        // Cleared before the lookup, so a new main camera without a brain does not leave the old
        // one's brain in use.
        brain = {};
        if (Engine::Camera* found = mainCamera.Get()) {
            if (auto* blending = found->GetObject().GetComponent<Engine::CameraBrain>()) {
                brain = Engine::Ref<Engine::CameraBrain>(blending);
                defaultBlend = blending->blendTime;
            }
        }
    }
    return brain.Get();
}

Engine::Camera* GameCamerasController::GetMainCamera() {
    // Called for its side effect of refreshing mainCamera.
    GetBrain();
    return mainCamera.Get();
}

void GameCamerasController::UpdateCamera(VirtualCamera& camera) {
    // Removing the camera before adding it keeps it listed once however often it reports in.
    std::erase_if(cameras, [&camera](const Engine::Ref<VirtualCamera>& listed) { return listed.Get() == &camera; });
    cameras.emplace_back(&camera);
    // A newcomer of the type in use needs the switch run again to become active.
    if (currentCameraType == camera.GetCameraType()) {
        SwitchCameraTo(currentCameraType);
    }
}

void GameCamerasController::SwitchCameraTo(CameraType cameraType) {
    // Dropping dead references first is what lets the loop dereference each entry without a check.
    std::erase_if(cameras, [](const Engine::Ref<VirtualCamera>& listed) { return !listed; });
    for (const Engine::Ref<VirtualCamera>& listed : cameras) {
        VirtualCamera& camera = *listed;
        if (camera.GetCameraType() == cameraType) {
            camera.SetActive(true);
            // When several cameras share the type, all of them go active and the last listed
            // becomes currentCamera.
            currentCamera = listed;
        } else {
            camera.SetActive(false);
        }
    }
    // Kept even when no listed camera matched, so that one of this type registering later is
    // switched on by UpdateCamera.
    currentCameraType = cameraType;
}

void GameCamerasController::ShakeCamera(CameraShakeType shakeType) {
    const auto shake = std::ranges::find_if(shakes, [shakeType](const std::shared_ptr<const CameraShake>& preset) {
        return preset != nullptr && preset->type == shakeType;
    });
    if (shake == shakes.end()) {
        return;
    }
    for (const Engine::Ref<VirtualCamera>& listed : cameras) {
        // A camera in the middle of a shake keeps it; the new request does not restart it.
        if (VirtualCamera* camera = listed.Get(); camera != nullptr && camera->IsActive() && !camera->IsShaking()) {
            camera->SetShake(*shake);
        }
    }
}

VirtualCamera& GameCamerasController::GetCamera(CameraType cameraType) const {
    for (const Engine::Ref<VirtualCamera>& listed : cameras) {
        if (VirtualCamera* camera = listed.Get(); camera != nullptr && camera->GetCameraType() == cameraType) {
            return *camera;
        }
    }
    throw Engine::Error(
        Engine::Format("\"{0}\" lists no camera of type {1}.", GetObject().GetPath(), static_cast<int>(cameraType)));
}

void GameCamerasController::ExecuteAfterBlend(std::function<void()> action) {
    WaitForBlend(std::move(action));
}

Engine::Routine GameCamerasController::WaitForBlend(std::function<void()> action) {
    // Two frames pass before the first look at the brain, giving a blend from a switch just made
    // time to begin. Without a brain the action runs right after them.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    while (GetBrain() != nullptr && brain->IsBlending()) {
        co_await Engine::NextFrame();
    }
    action();
}

void CameraFacingObject::Created() {
    if (!facingCamera) {
        if (Engine::Camera* main = Engine::Camera::FindMain()) {
            facingCamera = Engine::Ref<Engine::Camera>(main);
        }
    }
    // Worked out once, so changing the flags later has no effect. With only ignoreYOffset set the
    // mask is (1, 0, 1), and (3, 4, 5) becomes (3, 0, 5).
    vectorMask = Engine::Vector3(ignoreXOffset ? 0.0F : 1.0F, ignoreYOffset ? 0.0F : 1.0F, ignoreZOffset ? 0.0F : 1.0F);
}

void CameraFacingObject::Update() {
    const Engine::Camera* camera = facingCamera.Get();
    if (camera == nullptr) {
        return;
    }
    Engine::Transform& own = GetTransform();
    // The vector runs from the camera to the object. The offset is added before the mask, so an
    // ignored axis loses its offset too.
    const Engine::Vector3 toward =
        (own.GetPosition() - camera->GetTransform().GetPosition() + cameraOffset) * vectorMask;
    own.SetRotation(Engine::LookRotation(toward));
}

}  // namespace Kestrova::Vortane::Game
