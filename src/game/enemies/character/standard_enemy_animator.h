#pragma once

#include "toolkit/animation/animator_controller.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Game {

/// The animation side of an enemy's movement.
class IEntityMovementAnimator {
public:
    virtual ~IEntityMovementAnimator() = default;

    virtual float GetNormalizedMovementSpeed() const = 0;
    virtual void SetNormalizedMovementSpeed(float value) = 0;
    virtual float GetMovesSpeedMultiplier() const = 0;
    virtual void SetMovesSpeedMultiplier(float value) = 0;
};

/// Turns an enemy's movement, health band and attacks into its animator's parameters, and relays the attack clips'
/// events, which the behaviour states wait for.
class StandardEnemyAnimator final : public Toolkit::AnimatorController, public IEntityMovementAnimator {
public:
    static void Describe(Engine::TypeBuilder<StandardEnemyAnimator>& type);

    /// Raised by the attack clips' events of the same names.
    Toolkit::EventWrapper<> AttackStartEvent;
    Toolkit::EventWrapper<> AttackEndEvent;

    /// Values of 0.001 or less are written as 0.
    float GetNormalizedMovementSpeed() const override { return normalizedMovementSpeed; }
    void SetNormalizedMovementSpeed(float value) override;
    float GetMovesSpeedMultiplier() const override { return movesSpeedMultiplier; }
    void SetMovesSpeedMultiplier(float value) override;
    float GetNormalizedHealth() const { return normalizedHealth; }
    void SetNormalizedHealth(float value);
    int GetAttackTypeSelected() const { return attackTypeSelected; }
    void SetAttackTypeSelected(int value);
    bool GetIsElectrocuted() const { return isElectrocuted; }
    void SetIsElectrocuted(bool value);

    void TriggerAttack(int attackType);
    void TriggerAttack();
    void TriggerDamageTake();

    void OnAttackStarted() { AttackStartEvent.Invoke(); }
    void OnAttackEnded() { AttackEndEvent.Invoke(); }

private:
    void SetFloat(std::int32_t parameter, float value);

    float normalizedMovementSpeed = 0.0F;
    float movesSpeedMultiplier = 1.0F;
    float normalizedHealth = 1.0F;
    int attackTypeSelected = 0;
    bool isElectrocuted = false;
};

}  // namespace Kestrova::Vortane::Game
