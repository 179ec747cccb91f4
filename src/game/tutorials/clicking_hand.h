#pragma once

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/sequence.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class TweenAnimation;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// A pointing hand that taps in a loop and moves to a rectangle of the interface: it fades out, jumps to its point
/// in the rectangle and fades back in.
class ClickingHand final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ClickingHand>& type);

    Engine::Vector2 GetNormalizedPosition() const { return normalizedPosition; }
    /// Moves the hand to its new point in the target, with the tapping paused, when there is a target.
    void SetNormalizedPosition(Engine::Vector2 value);
    Engine::RectTransform* GetTarget() const { return target.Get(); }
    /// Moves the hand there with the tapping paused.
    void SetTarget(Engine::RectTransform* value);
    bool IsClicking() const;
    void SetClicking(bool clicking);

    void StartClicking();
    void PauseClicking();
    /// Fades out, jumps to the target and fades in; done after `translationDuration`. The tapping stays paused.
    Engine::Task<> MoveToTarget(bool pauseClicking);
    /// The point of `normalizedPosition`, each axis clamped to 0..1, inside the rectangle's world corners.
    Engine::Vector3 GetPositionIn(Engine::RectTransform& positionSource) const;

    Engine::Ref<Engine::RectTransform> handTransform;
    Engine::Ref<Engine::CanvasGroup> handCanvasGroup;
    /// The tapping loop.
    Engine::Ref<Engine::TweenAnimation> clickAnimation;
    /// Seconds of a move.
    float translationDuration = 1.0F;
    Engine::Ref<Engine::RectTransform> target;
    /// From the target's bottom left corner, 0..1 on each axis.
    Engine::Vector2 normalizedPosition{0.75F, 0.5F};

private:
    Engine::Sequence move;
};

}  // namespace Kestrova::Vortane::Game
