/*
 * Turns pointer drags into a stick position held within a radius, and draws that stick on screen.
 * Drag callbacks from the input provider update the start and current positions, then raise the
 * joystick's own events. The view listens to the start and end events, and in between polls the
 * joystick once a frame from a routine instead of listening to its drag event. Its routine and its
 * release tweens write the same scale and opacity, so each side is stopped before the other
 * begins.
 */
#include "framework/input/joystick.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/input_provider.h"

namespace Kestrova::Vortane::Framework {
namespace {

constexpr float degreesPerRadian = 57.29578F;
constexpr float hideSeconds = 0.2F;

}  // namespace

void Joystick::Enable() {
    inputProvider->OnDragStart.Add(this, &Joystick::DragStarted);
    inputProvider->OnDrag.Add(this, &Joystick::Dragged);
    inputProvider->OnDragEnd.Add(this, &Joystick::DragEnded);
}

void Joystick::Disable() {
    // Once the listeners are gone the real release can't reach DragEnded, so the end is raised
    // here, and whoever heard OnStart also hears OnEnd.
    if (isDragging) {
        isDragging = false;
        OnEnd.Raise();
    }
    inputProvider->OnDragStart.Remove(this, &Joystick::DragStarted);
    inputProvider->OnDrag.Remove(this, &Joystick::Dragged);
    inputProvider->OnDragEnd.Remove(this, &Joystick::DragEnded);
}

Engine::Vector2 Joystick::GetDirection() const {
    // The edge counts as dead zone: with a threshold of 20, a distance of exactly 20 still gives
    // zero.
    if (GetDistance() <= threshold) {
        return Engine::Vector2(0.0F);
    }
    const Engine::Vector2 offset = position - startPosition;
    const float length = glm::length(offset);
    // Keeps a near-zero offset that got past the threshold, as it can when that is 0, from being
    // divided by its tiny length.
    return length <= 1e-5F ? Engine::Vector2(0.0F) : offset / length;
}

void Joystick::DragStarted(const DragInfo& drag) {
    isDragging = true;
    startPosition = drag.GetStartPosition();
    // Set before OnStart is raised, because the view reads the position inside that event.
    position = drag.GetStartPosition();
    OnStart.Raise();
}

void Joystick::Dragged(const DragInfo& drag) {
    Engine::Vector2 offset = drag.GetCurrentPosition() - startPosition;
    // Beyond the radius the offset keeps its direction and is cut to the radius: with size 100,
    // (300, 400) has length 500 and becomes (60, 80).
    if (glm::dot(offset, offset) > size * size) {
        offset = offset / glm::length(offset) * size;
    }
    position = startPosition + offset;
    if (OnDrag.CountListeners() > 0) {
        // Not rescaled past the dead zone: with size 100 and threshold 20, the length jumps from 0
        // to just over 0.2 at the edge, and an offset of (30, 40) gives (0.3, 0.4).
        OnDrag.Raise(GetDirection() * GetDistance() / size);
    }
}

void Joystick::DragEnded(const DragInfo& /*drag*/) {
    isDragging = false;
    OnEnd.Raise();
}

void JoystickView::Describe(Engine::TypeBuilder<JoystickView>& type) {
    type.Base<InjectableView<JoystickView>>()
        .Inject(&JoystickView::joystick)
        .Field("size", &JoystickView::size)
        .Field("threshold", &JoystickView::threshold)
        .Field("isVisible", &JoystickView::isVisible)
        .Field("originMarker", &JoystickView::originMarker)
        .Field("span", &JoystickView::span)
        .Field("images", &JoystickView::images)
        .Field("spanCoef", &JoystickView::spanCoef);
}

void JoystickView::Start() {
    joystick->SetSize(size);
    joystick->SetThreshold(threshold);
    joystick->OnStart.Add(this, &JoystickView::Shown);
    joystick->OnEnd.Add(this, &JoystickView::Hidden);
    SetOpacity(0.0F);
}

void JoystickView::Destroyed() {
    if (joystick) {
        joystick->OnStart.RemoveAll(this);
        joystick->OnEnd.RemoveAll(this);
    }
}

void JoystickView::SetOpacity(float alpha) const {
    for (const Engine::Ref<Engine::Image>& image : images) {
        image->color.a = alpha;
    }
}

void JoystickView::Shown() {
    if (!isVisible) {
        return;
    }
    // Tweens left from the last release would go on shrinking the span and fading the images
    // during the new press.
    scaling.Kill();
    fade.Kill();
    const Engine::Vector2 at = joystick->GetPosition();
    originMarker->GetTransform().SetPosition({at.x, at.y, 0.0F});
    span->GetTransform().SetPosition({at.x, at.y, 0.0F});
    following.Stop();
    following = Follow();
    SetOpacity(1.0F);
}

Engine::Routine JoystickView::Follow() {
    while (true) {
        Engine::Transform& spanTransform = span->GetTransform();
        Engine::Transform& markerTransform = originMarker->GetTransform();
        const Engine::Vector3 scale = spanTransform.GetLocalScale();
        const float height = span->GetRect().height;
        // With spanCoef 4 and height 100, a distance of 50 stretches to 2; a distance of 10 gives
        // 0.4, which the next line raises to 1.
        const float stretch = height > 0.0F ? spanCoef * joystick->GetDistance() / height : 1.0F;
        spanTransform.SetLocalScale({std::max(stretch, 1.0F), scale.y, scale.z});
        const Engine::Vector2 stick = joystick->GetPosition();
        const Engine::Vector3 origin = markerTransform.GetPosition();
        // The span faces away from the stick and the marker toward it: with the stick straight
        // above the origin, the span gets 270 degrees and the marker 90.
        const float angle = std::atan2(stick.y - origin.y, stick.x - origin.x) * degreesPerRadian + 180.0F;
        spanTransform.SetLocalEulerAngles({0.0F, 0.0F, angle});
        markerTransform.SetLocalEulerAngles({0.0F, 0.0F, angle - 180.0F});
        co_await Engine::NextFrame();
    }
}

void JoystickView::Hidden() {
    if (!isVisible) {
        return;
    }
    // The routine sets the scale each frame and would fight the tween below.
    following.Stop();
    Engine::Transform* spanTransform = &span->GetTransform();
    scaling = Engine::Tween::To<float>([spanTransform] { return spanTransform->GetLocalScale().x; },
                                       [spanTransform](float x) {
                                           Engine::Vector3 scale = spanTransform->GetLocalScale();
                                           scale.x = x;
                                           spanTransform->SetLocalScale(scale);
                                       },
                                       1.0F, hideSeconds)
                  .SetTarget(*spanTransform);
    fade = Engine::Tween::Value(1.0F, 0.0F, hideSeconds, [this](float alpha) { SetOpacity(alpha); }).SetTarget(*this);
}

}  // namespace Kestrova::Vortane::Framework
