/*
 * Passes an enemy's movement speed, health and attack choice on to its animator, addressing the
 * parameters by hashes computed once from their names. Each value setter stores its value first
 * and writes it second, so a getter still answers when there is no animator component. In that
 * case the write is skipped, and no method here sends the stored value again later.
 */
#include "game/enemies/character/standard_enemy_animator.h"

#include "engine/animation/animator_graph.h"

namespace Kestrova::Vortane::Game {
namespace {

const std::int32_t normalizedMovementSpeedParam = Engine::AnimatorHash("NormalizedMovementSpeed");
const std::int32_t movesSpeedMultiplierParam = Engine::AnimatorHash("MovesSpeedMultiplier");
const std::int32_t normalizedHealthParam = Engine::AnimatorHash("NormalizedHealth");
const std::int32_t attackTypeParam = Engine::AnimatorHash("AttackType");
const std::int32_t attackTriggerParam = Engine::AnimatorHash("AttackTrigger");
const std::int32_t damageTakeTriggerParam = Engine::AnimatorHash("DamageTakeTrigger");
const std::int32_t isElectrocutedParam = Engine::AnimatorHash("IsElectrocuted");

// Cuts off at the bottom end alone: 0.0005 becomes 0, 0.002 passes unchanged, and a negative value
// also becomes 0. There is no upper limit, so a speed above 1 reaches the animator as it is.
float Tolerated(float value) {
    return value <= Toolkit::AnimatorController::FloatTolerance ? 0.0F : value;
}

}  // namespace

void StandardEnemyAnimator::Describe(Engine::TypeBuilder<StandardEnemyAnimator>& type) {
    // The two handlers are described by name because the attack clips' events reach them by name;
    // the strings must match the events.
    type.Base<Toolkit::AnimatorController>()
        .Method("OnAttackStarted", &StandardEnemyAnimator::OnAttackStarted)
        .Method("OnAttackEnded", &StandardEnemyAnimator::OnAttackEnded);
}

void StandardEnemyAnimator::SetFloat(std::int32_t parameter, float value) {
    if (Engine::Animator* target = GetAnimatorComponent()) {
        target->SetFloat(parameter, value);
    }
}

void StandardEnemyAnimator::SetNormalizedMovementSpeed(float value) {
    normalizedMovementSpeed = Tolerated(value);
    SetFloat(normalizedMovementSpeedParam, normalizedMovementSpeed);
}

void StandardEnemyAnimator::SetMovesSpeedMultiplier(float value) {
    movesSpeedMultiplier = Tolerated(value);
    SetFloat(movesSpeedMultiplierParam, movesSpeedMultiplier);
}

void StandardEnemyAnimator::SetNormalizedHealth(float value) {
    normalizedHealth = Tolerated(value);
    SetFloat(normalizedHealthParam, normalizedHealth);
}

void StandardEnemyAnimator::SetAttackTypeSelected(int value) {
    attackTypeSelected = value;
    SetFloat(attackTypeParam, static_cast<float>(value));
}

void StandardEnemyAnimator::SetIsElectrocuted(bool value) {
    isElectrocuted = value;
    if (Engine::Animator* target = GetAnimatorComponent()) {
        target->SetBool(isElectrocutedParam, value);
    }
}

void StandardEnemyAnimator::TriggerAttack(int attackType) {
    // The type goes in before the trigger, so that the attack transition already finds the new
    // number when the trigger fires.
    SetAttackTypeSelected(attackType);
    TriggerAttack();
}

// Attacks with whichever type was written last, or the animator's own starting value if none was.
void StandardEnemyAnimator::TriggerAttack() {
    if (Engine::Animator* target = GetAnimatorComponent()) {
        target->SetTrigger(attackTriggerParam);
    }
}

void StandardEnemyAnimator::TriggerDamageTake() {
    if (Engine::Animator* target = GetAnimatorComponent()) {
        target->SetTrigger(damageTakeTriggerParam);
    }
}

}  // namespace Kestrova::Vortane::Game
