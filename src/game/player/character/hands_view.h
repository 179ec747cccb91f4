#pragma once

#include <cstdint>

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "toolkit/animation/animator_controller.h"

namespace Kestrova::Vortane::Game {

/// The hands' animator with the game's triggers and floats.
class HandsAnimator final : public Toolkit::AnimatorController {
public:
    static void Describe(Engine::TypeBuilder<HandsAnimator>& type) { type.Base<Toolkit::AnimatorController>(); }

    void TriggerRun();
    void TriggerJump();

    /// Above 0.001 it is kept; anything else stands still and is sent as -1.
    float GetRunningSpeed() const { return runningSpeed; }
    void SetRunningSpeed(float value);
    /// Above 0.001 it is kept; anything else is sent as 0.
    float GetMovementTimeLeft() const { return movementTimeLeft; }
    void SetMovementTimeLeft(float value);

private:
    void Trigger(std::int32_t parameter);
    void Send(std::int32_t parameter, float value);

    float runningSpeed = -1.0F;
    float movementTimeLeft = 0.0F;
};

/// The first-person hands: what turns them and what animates them.
class CharacterHandsView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CharacterHandsView>& type) {
        type.Field("rotationAnchor", &CharacterHandsView::rotationAnchor)
            .Field("handsAnimator", &CharacterHandsView::handsAnimator)
            .Field("handsCastAnchor", &CharacterHandsView::handsCastAnchor);
    }

    /// Turns the hands back to rest over 0.2 s; ends when that turn ends, completed or stopped.
    Engine::Task<> ResetRotation();

    HandsAnimator& GetHandsAnimator() const;

    Engine::Ref<Engine::Transform> rotationAnchor;
    Engine::Ref<HandsAnimator> handsAnimator;
    /// Where cast missiles start.
    Engine::Ref<Engine::Transform> handsCastAnchor;
};

}  // namespace Kestrova::Vortane::Game
