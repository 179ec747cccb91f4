/*
 * Moves a virtual camera toward its targets and keeps the shared list of enabled ones. Advance
 * starts from the transform, eases the position, then turns from that new position, writes both
 * back and only then adds noise to the separate state that GetState returns. The settled flag
 * chooses between snapping and easing: it is false until the first Advance and again after Reset.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/target_group.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

EnabledList<VirtualCamera>& ActiveList() {
    // Built on the first call, so it is ready however early a camera is enabled.
    static EnabledList<VirtualCamera> list;
    return list;
}

/// The share of the remaining distance to cover in `seconds`, so that 99% is covered in `damping` seconds.
float Approach(float seconds, float damping) {
    if (damping <= 0.0F) {
        return 1.0F;
    }
    // With a damping of 0.3, a step of 0.3 s covers 1 - e^-4.6, about 0.99. Two steps of 0.15 s
    // cover about 0.9 each and leave the same 0.01, so the frame rate does not change the speed
    // toward a resting target.
    return 1.0F - std::exp(-4.6F * seconds / damping);
}

/// Where a target stands: a target group's centre, else its position.
Vector3 Aim(const Transform& target) {
    if (const auto* group = target.GetComponent<TargetGroup>()) {
        return group->GetCentre();
    }
    return target.GetPosition();
}

}  // namespace

void CameraNoise::Describe(TypeBuilder<CameraNoise>& type) {
    type.Field("amplitude", &CameraNoise::amplitude)
        .Field("angle", &CameraNoise::angle)
        .Field("frequency", &CameraNoise::frequency);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("offsetInTargetSpace", &VirtualCamera::offsetInTargetSpace)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
        .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("noise", &VirtualCamera::noise);
}

VirtualCamera::~VirtualCamera() {
    // The list holds plain pointers, so the camera has to leave it before its memory goes.
    Disabled();
}

void VirtualCamera::Advance(float seconds) {
    Transform& own = GetTransform();
    Vector3 position = own.GetPosition();
    if (const Transform* target = follow.Get()) {
        const Vector3 offset = offsetInTargetSpace ? target->GetRotation() * followOffset : followOffset;
        const Vector3 wanted = Aim(*target) + offset;
        position = settled ? glm::mix(position, wanted, Approach(seconds, followDamping)) : wanted;
    }
    Quaternion rotation = own.GetRotation();
    if (const Transform* target = lookAt.Get()) {
        // Measured from the position just computed, not the one in the transform, so the aim fits
        // where the camera will stand after this step.
        const Vector3 toward = Aim(*target) + lookAtOffset - position;
        // On the aimed point itself there is no direction to face, so the rotation stays as it
        // was.
        if (Normalize(toward) != Vector3(0.0F)) {
            const Quaternion wanted = LookRotation(toward);
            rotation = settled ? Slerp(rotation, wanted, Approach(seconds, lookAtDamping)) : wanted;
        }
    }
    // The pose goes back without noise, because the next step eases from it; a wobble written here
    // would feed into the damping and pile up.
    own.SetPositionAndRotation(position, rotation);
    settled = true;

    state = {position, rotation, fieldOfView};
    if (noise.amplitude > 0.0F || noise.angle > 0.0F) {
        if (noiseSeed == 0.0F) {
            // Never below 17, so 0 can mean that no seed was chosen yet. Slot 5 gives 17 + 5 * 3.1
            // = 32.5, and different seeds keep cameras from swaying in step.
            noiseSeed = 17.0F + static_cast<float>(GetSlot() % 97) * 3.1F;
        }
        // Adding up scaled steps, rather than scaling a total time, lets the frequency change
        // without a jump in the wobble.
        noiseTime += seconds * noise.frequency;
        const auto wobble = [this](float lane) {
            return PerlinNoise(static_cast<float>(noiseTime), noiseSeed + lane * 7.3F) * 2.0F - 1.0F;
        };
        // Turned by the rotation, so the sway runs along the camera's own axes. Each axis reads
        // its own lane of the noise and moves independently.
        state.position += rotation * Vector3(wobble(0.0F), wobble(1.0F), wobble(2.0F)) * noise.amplitude;
        state.rotation = rotation * Euler(Vector3(wobble(3.0F), wobble(4.0F), wobble(5.0F) * 0.5F) * noise.angle);
    }
}

std::span<VirtualCamera* const> VirtualCamera::GetActive() {
    return ActiveList().Get();
}

void VirtualCamera::Enabled() {
    ActiveList().Add(*this, activeSlot);
}

void VirtualCamera::Disabled() {
    ActiveList().Remove(activeSlot, &VirtualCamera::activeSlot);
    live = false;
}

}  // namespace Engine
