/*
 * Runs the melee and the shooting state around one animator attack. Enter slows the enemy, starts
 * a fire-and-forget coroutine and returns a completed task, so the attack may still be running
 * when Enter is done. The coroutine switches on its hitters or shot handler, triggers the clip,
 * waits for AttackEndEvent, then cleans up and marks the state completed. Exit does the same
 * clean-up, for a state that is left before the event comes.
 */
#include "game/enemies/character/attack_states.h"

#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_attack_selector.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/multiple_attacks_listener.h"
#include "game/enemies/character/multiple_missile_shooter.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {
namespace {

void SlowDown(const EnemyCharacterView* view) {
    if (EntityMovement* movement = view != nullptr ? view->GetMovement() : nullptr) {
        (void)movement->ChangeMovementSpeedTo(0.0F);
    }
}

}  // namespace

void AttackingState::Describe(Engine::TypeBuilder<AttackingState>& type) {
    type.Base<StandardEnemyState>()
        .Field("hitters", &AttackingState::hitters)
        .Field("attackSelector", &AttackingState::attackSelector)
        .Field("attackSetup", &AttackingState::attackSetup);
}

Engine::Task<> AttackingState::Enter() {
    // The flag is cleared before Strike starts, because Strike sets it again at the end of the
    // attack.
    SetCompleted(false);
    SlowDown(CharacterView());
    Strike();
    return Engine::CompletedTask();
}

Engine::Task<> AttackingState::Exit() {
    DisableHitters();
    SetCompleted(true);
    return Engine::CompletedTask();
}

Engine::FireAndForget AttackingState::Strike() {
    for (const Engine::Ref<Hitter>& hitter : hitters) {
        if (Hitter* on = hitter.Get()) {
            // The callback holds a plain pointer to this state, so the state must outlive the time
            // its hitters are on.
            on->EnableHitting([this](const ReceiverResult& hit) { OnHit(hit); }, {});
        }
    }
    EnemyCharacterView* view = CharacterView();
    StandardEnemyAnimator* animator = view != nullptr ? view->GetAnimator() : nullptr;
    if (animator == nullptr) {
        co_return;
    }
    // The type is handed over before the trigger, so the animator already knows the selected
    // attack when the clip is asked for.
    if (const EntityAttackSelector* selector = attackSelector.Get()) {
        animator->SetAttackTypeSelected(selector->LastSelectedSetup().attackType);
    }
    animator->TriggerAttack();
    co_await animator->AttackEndEvent.Await();
    DisableHitters();
    SetCompleted(true);
}

void AttackingState::OnHit(const ReceiverResult& hit) const {
    Toolkit::AttackReceiver* receiver = hit.result.Get();
    if (receiver == nullptr) {
        return;
    }
    // The normal is reversed, so the vector passed on points against the one that the hitter
    // reports.
    Toolkit::Attack attack = attackSetup.CreateAttack(hit.position, -hit.normal);
    // The selected setup's damage replaces the one from attackSetup: with 10 in attackSetup and 25
    // selected, the receiver gets 25. Without a selector, or when the attack has no initial part,
    // the attack goes out as created.
    if (attack.initialAttack) {
        if (const EntityAttackSelector* selector = attackSelector.Get()) {
            attack.initialAttack->damage = selector->LastSelectedSetup().damage;
        }
    }
    receiver->TryReceiveAttack(attack);
}

// In a full attack this runs twice, at the clip's end and again in Exit.
void AttackingState::DisableHitters() const {
    for (const Engine::Ref<Hitter>& hitter : hitters) {
        if (Hitter* on = hitter.Get()) {
            on->DisableHitting();
        }
    }
}

void ShootingState::Describe(Engine::TypeBuilder<ShootingState>& type) {
    type.Base<StandardEnemyState>()
        .Field("multipleMissileShooter", &ShootingState::multipleMissileShooter)
        .Field("attacksListener", &ShootingState::attacksListener);
}

Engine::Task<> ShootingState::Enter() {
    SlowDown(CharacterView());
    SetCompleted(false);
    Volley();
    return Engine::CompletedTask();
}

Engine::Task<> ShootingState::Exit() {
    SetCompleted(true);
    RemoveShotHandler();
    return Engine::CompletedTask();
}

Engine::FireAndForget ShootingState::Volley() {
    // The handler is added before the clip is triggered, so that the first shot event finds it.
    if (MultipleAttacksListener* listener = attacksListener.Get()) {
        listener->AttackEventWrapper.AddListener(this, &ShootingState::OnShot);
    }
    EnemyCharacterView* view = CharacterView();
    StandardEnemyAnimator* animator = view != nullptr ? view->GetAnimator() : nullptr;
    if (animator == nullptr) {
        co_return;
    }
    animator->TriggerAttack();
    co_await animator->AttackEndEvent.Await();
    RemoveShotHandler();
    SetCompleted(true);
}

void ShootingState::OnShot(int missileIndex) {
    MultipleMissileShooter* shooter = multipleMissileShooter.Get();
    const EnemyCharacterView* view = CharacterView();
    // The target is looked up anew for each shot, so missiles of one volley can aim at different
    // places. A shot event without a target fires nothing.
    const Engine::Transform* target = view != nullptr ? view->GetTargetViewTransform() : nullptr;
    if (shooter != nullptr && target != nullptr) {
        shooter->Shoot(missileIndex, target->GetPosition());
    }
}

void ShootingState::RemoveShotHandler() {
    if (MultipleAttacksListener* listener = attacksListener.Get()) {
        listener->AttackEventWrapper.RemoveListener(this, &ShootingState::OnShot);
    }
}

}  // namespace Kestrova::Vortane::Game
