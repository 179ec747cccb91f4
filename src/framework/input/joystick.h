#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/async/routine.h"
#include "engine/core/math.h"
#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "engine/tween/tween.h"
#include "framework/commands/injectable_view.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

class DragInfo;
class IInputProvider;

/// A stick made from the pointer's drags: its origin is where a press starts, and it moves within `Size` pixels of
/// there. It follows every drag from start-up on, wherever the press is.
class Joystick final : public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<Joystick>& type) { type.Inject(&Joystick::inputProvider); }

    void Initialize() override { Enable(); }
    /// Listens to the pointer's drags; a second call listens twice.
    void Enable();
    /// Ends a drag under way with OnEnd, then stops listening.
    void Disable();

    /// The stick's radius in pixels; it must be positive, and the view sets it.
    float GetSize() const { return size; }
    void SetSize(float value) { size = value; }
    /// The radius of the dead zone in pixels.
    float GetThreshold() const { return threshold; }
    void SetThreshold(float value) { threshold = value; }
    Engine::Vector2 GetStartPosition() const { return startPosition; }
    /// Within `Size` of the start.
    Engine::Vector2 GetPosition() const { return position; }
    float GetDistance() const { return glm::length(position - startPosition); }
    /// A unit vector toward the stick, or zero within the dead zone.
    Engine::Vector2 GetDirection() const;

    Engine::Event<> OnStart;
    Engine::Event<> OnEnd;
    /// The stick as a vector of length up to 1, zero within the dead zone.
    Engine::Event<Engine::Vector2> OnDrag;

private:
    void DragStarted(const DragInfo& drag);
    void Dragged(const DragInfo& drag);
    void DragEnded(const DragInfo& drag);

    Engine::Injected<IInputProvider> inputProvider;
    float size = 0.0F;
    float threshold = 0.0F;
    Engine::Vector2 startPosition{0.0F};
    Engine::Vector2 position{0.0F};
    bool isDragging = false;
};

/// Draws the joystick while it is held: a marker at its origin and a span that stretches and turns toward the
/// stick, on a canvas whose world units are screen pixels. It fades out when the stick is let go.
class JoystickView final : public InjectableView<JoystickView> {
public:
    static void Describe(Engine::TypeBuilder<JoystickView>& type);

    /// Pixels; copied into the joystick when the view starts.
    float size = 0.0F;
    float threshold = 0.0F;
    bool isVisible = true;
    Engine::Ref<Engine::RectTransform> originMarker;
    Engine::Ref<Engine::RectTransform> span;
    std::vector<Engine::Ref<Engine::Image>> images;
    float spanCoef = 4.0F;

private:
    void Start() override;
    void Destroyed() override;
    void Shown();
    void Hidden();
    Engine::Routine Follow();
    void SetOpacity(float alpha) const;

    Engine::Injected<Joystick> joystick;
    Engine::Routine following;
    Engine::Tween scaling;
    Engine::Tween fade;
};

}  // namespace Kestrova::Vortane::Framework
