/*
 * Picks one virtual camera per frame and writes its pose and field of view to the brain's own
 * object, blending when the choice changes. Enabled and Disabled keep a shared list of brains,
 * which the callback from Attach walks. Within Advance the order matters: choose, start the blend,
 * move the cameras, raise LiveChanged, then show the result.
 */
#include "engine/camera/camera_brain.h"

#include "engine/async/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> list;
    return list;
}

CameraState Blend(const CameraState& from, const CameraState& to, float t) {
    return {glm::mix(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
}

}  // namespace

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    type.Field("blendTime", &CameraBrain::blendTime).Field("blendEase", &CameraBrain::blendEase);
}

// Takes the brain off the shared list, which holds plain pointers; the `registered` flag makes a
// repeated call do nothing.
CameraBrain::~CameraBrain() {
    Disabled();
}

void CameraBrain::Attach(FrameLoop& loop, const Clock& clock) {
    // The callback keeps a reference to the clock, which must therefore live as long as the loop
    // can call it.
    loop.Add(FramePoint::LateUpdate, [&clock] {
        // Walks a copy, because a LiveChanged handler may enable or disable brains and so change
        // the list.
        const std::vector<CameraBrain*> brains = Brains();
        for (CameraBrain* brain : brains) {
            brain->Advance(clock.GetDeltaTime());
        }
    });
}

void CameraBrain::Advance(float seconds) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::GetActive()) {
        // With equal priorities the later one in the active list wins.
        if (candidate->IsActiveAndEnabled() && (best == nullptr || candidate->priority >= best->priority)) {
            best = candidate;
        }
    }
    VirtualCamera* previous = live.Get();
    if (best != previous) {
        const Transform& own = GetTransform();
        const Camera* camera = GetComponent<Camera>();
        blendFrom = {own.GetPosition(), own.GetRotation(), camera != nullptr ? camera->fieldOfView : 60.0F};
        outgoing = previous;
        // The first camera of all, or a cut, shows at once.
        blendDuration = previous != nullptr ? std::max(blendTime, 0.0F) : 0.0F;
        blendElapsed = 0.0F;
        if (previous != nullptr) {
            previous->live = false;
        }
        live = best;
        if (best != nullptr) {
            best->live = true;
            best->Reset();
        }
    }
    // The outgoing camera keeps moving too, so that a blend does not start from a frozen view.
    for (VirtualCamera* candidate : VirtualCamera::GetActive()) {
        if (candidate == best || candidate == outgoing.Get()) {
            candidate->Advance(seconds);
        }
    }
    if (best == nullptr) {
        return;
    }
    if (best != previous) {
        // Handlers run before Show, so the object still has the previous frame's pose.
        LiveChanged.Raise(*best);
    }
    if (!IsBlending()) {
        Show(best->GetState());
        return;
    }
    blendElapsed += seconds;
    // Follows the outgoing camera while it is enabled; after that the last pose taken from it
    // stays the start of the blend.
    if (const VirtualCamera* from = outgoing.Get(); from != nullptr && from->IsActiveAndEnabled()) {
        blendFrom = from->GetState();
    }
    // With a blend of 0.8 s, 0.2 s elapsed puts 0.25 into the ease; the cap at 1 absorbs a long
    // last frame.
    const float t = blendDuration > 0.0F ? Evaluate(blendEase, std::min(blendElapsed / blendDuration, 1.0F)) : 1.0F;
    Show(Blend(blendFrom, best->GetState(), t));
    // The blend has just reached its end, so the old camera is let go and no longer advanced from
    // here.
    if (!IsBlending()) {
        outgoing.Reset();
    }
}

void CameraBrain::Show(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
}

void CameraBrain::Enabled() {
    if (!registered) {
        Brains().push_back(this);
        registered = true;
    }
}

void CameraBrain::Disabled() {
    if (registered) {
        std::erase(Brains(), this);
        registered = false;
    }
}

}  // namespace Engine
