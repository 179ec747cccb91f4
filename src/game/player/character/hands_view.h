#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/player/character/hands_effects.h"
#include "toolkit/animation/animator_controller.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Game {

/// The hands' animator with the game's triggers and floats. Its clips call OnAttackPointReached,
/// OnSwapPointReached and OnOverviewEndReached by name, which reach code through the three events.
class HandsAnimator final : public Toolkit::AnimatorController {
public:
    static void Describe(Engine::TypeBuilder<HandsAnimator>& type) {
        type.Base<Toolkit::AnimatorController>()
            .Method("OnAttackPointReached", &HandsAnimator::OnAttackPointReached)
            .Method("OnSwapPointReached", &HandsAnimator::OnSwapPointReached)
            .Method("OnOverviewEndReached", &HandsAnimator::OnOverviewEndReached);
    }

    void TriggerRun();
    void TriggerJump();
    void TriggerKatanaSelection();
    void TriggerCastSelection();
    void TriggerDownsideCastSelection();
    void TriggerIntegratedSwordsSelection();
    void TriggerHandGunSelection();
    void TriggerSwap();
    void TriggerAttack();
    void TriggerOverview();
    /// Plays an attack clip, whose attack point will come, and says so through OnAttackStarted.
    void PlayAttack(std::string_view stateName);

    /// Above 0.001 it is kept; anything else stands still and is sent as -1.
    float GetRunningSpeed() const { return runningSpeed; }
    void SetRunningSpeed(float value);
    /// Above 0.001 it is kept; anything else is sent as 0.
    float GetMovementTimeLeft() const { return movementTimeLeft; }
    void SetMovementTimeLeft(float value);

    void OnAttackPointReached() { AttackPointEvent.Invoke(); }
    void OnSwapPointReached() { SwapPointEvent.Invoke(); }
    void OnOverviewEndReached() { OverviewEndEvent.Invoke(); }

    /// An attack clip has started, so its attack point will come: who taps for the player waits for it only then.
    Engine::Event<> OnAttackStarted;
    /// The moment of an attack clip at which the blow leaves the hands.
    Toolkit::EventWrapper<> AttackPointEvent;
    /// The moment of the swap clip at which one weapon gives way to the next, out of sight.
    Toolkit::EventWrapper<> SwapPointEvent;
    /// The end of the clip that presents a new weapon.
    Toolkit::EventWrapper<> OverviewEndEvent;

private:
    void Trigger(std::int32_t parameter);
    void Send(std::int32_t parameter, float value);

    float runningSpeed = -1.0F;
    float movementTimeLeft = 0.0F;
};

/// The first-person hands: what turns them, where weapons and missiles attach, and what animates and dresses them.
class CharacterHandsView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CharacterHandsView>& type) {
        type.Field("rotationAnchor", &CharacterHandsView::rotationAnchor)
            .Field("handsWeaponsAnchors", &CharacterHandsView::handsWeaponsAnchors)
            .Field("handsCastAnchor", &CharacterHandsView::handsCastAnchor)
            .Field("effectsView", &CharacterHandsView::effectsView)
            .Field("handsAnimator", &CharacterHandsView::handsAnimator)
            .Field("rotationSpeed", &CharacterHandsView::rotationSpeed);
    }

    /// Turns the hands to look at the world point, with world up kept up.
    Engine::Task<> RotateInPointDirection(Engine::Vector3 directionPoint);
    /// Turns the hands to the world rotation at `rotationSpeed`; ends when the turn completes.
    Engine::Task<> RotateTo(Engine::Quaternion targetRotation);
    /// Turns the hands back to rest over 0.2 s; ends when that turn ends, completed or stopped.
    Engine::Task<> ResetRotation();

    HandsAnimator& GetHandsAnimator() const;
    HandsEffectsView& GetEffectsView() const;
    SelectedSkinSwitcher& GetHandsMeshSwitcher() const;
    Engine::Transform& GetHandsCastAnchor() const;
    const std::vector<Engine::Ref<Engine::Transform>>& GetHandsWeaponsAnchors() const { return handsWeaponsAnchors; }

    Engine::Ref<Engine::Transform> rotationAnchor;
    /// Where hand-held weapons attach.
    std::vector<Engine::Ref<Engine::Transform>> handsWeaponsAnchors;
    /// Where cast missiles start.
    Engine::Ref<Engine::Transform> handsCastAnchor;
    Engine::Ref<HandsEffectsView> effectsView;
    Engine::Ref<HandsAnimator> handsAnimator;
    /// Seconds for a whole turn.
    float rotationSpeed = 3.6F;
};

}  // namespace Kestrova::Vortane::Game
