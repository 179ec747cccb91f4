/*
 * Kills an enemy with a summoned hand. CrazyHand plays a named animator state, waits for the blow
 * reported by its animator, then starts a countdown that calls the end callback, here one that
 * destroys the hand. The death states summon the hand, wait for that blow, and place their effects
 * at the hand's anchor. Until Release the state's summon holder removes the hand; afterwards the
 * hand's countdown does, so the change of owner comes after the checks on the enemy and the hand.
 */
#include "game/enemies/deaths/hand_death_states.h"

#include <utility>

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_countdown.h"
#include "game/enemies/deaths/shared_summon.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

namespace {

/// How long the hand stays after its blow.
constexpr float handLingerSeconds = 1.0F;

/// The end callback of a summoned hand: it removes the hand's object.
std::function<void()> DestroyHand(CrazyHand& hand) {
    // Captures a reference that can be tested, because the hand may be gone before the countdown
    // runs out; the callback then does nothing.
    return [target = Engine::Ref<CrazyHand>(&hand)] {
        if (CrazyHand* live = target.Get()) {
            Engine::Destroy(live->GetObject());
        }
    };
}

}  // namespace

void CrazyHandAnimator::Describe(Engine::TypeBuilder<CrazyHandAnimator>& type) {
    type.Base<Toolkit::AnimatorController>()
        .Method("OnAttackStart", &CrazyHandAnimator::OnAttackStart)
        .Method("OnAttackPointReached", &CrazyHandAnimator::OnAttackPointReached);
}

void CrazyHand::Describe(Engine::TypeBuilder<CrazyHand>& type) {
    type.Field("animator", &CrazyHand::animator)
        .Field("AttackAnchor", &CrazyHand::attackAnchor)
        .Field("shootInFaceEventName", &CrazyHand::shootInFaceEventName)
        .Field("slapInFaceEventName", &CrazyHand::slapInFaceEventName)
        .Field("onAttackStarted", &CrazyHand::onAttackStarted)
        .Field("onAttackPointReached", &CrazyHand::onAttackPointReached);
}

void CrazyHand::Created() {
    if (CrazyHandAnimator* relay = animator.Get()) {
        relay->AttackStartEvent.AddListener(this, [this] { onAttackStarted.Invoke(); });
        relay->AttackPointEvent.AddListener(this, [this] { onAttackPointReached.Invoke(); });
    }
}

Engine::Transform& CrazyHand::AttackAnchor() const {
    return Required(attackAnchor, *this, "AttackAnchor");
}

Task<> CrazyHand::SlapInFace(std::function<void()> endCallback) {
    return Attack(slapInFaceEventName, std::move(endCallback));
}

Task<> CrazyHand::ShootInFace(std::function<void()> endCallback) {
    return Attack(shootInFaceEventName, std::move(endCallback));
}

// The task completes at the blow, not at the end of the animation, and the callback comes
// handLingerSeconds later: a blow at 0.4 s means a callback at about 1.4 s.
Task<> CrazyHand::Attack(const std::string& stateName, std::function<void()> endCallback) {
    CrazyHandAnimator& relay = Required(animator, *this, "animator");
    relay.Play(stateName);
    co_await relay.AttackPointEvent.Await();
    FireAsync(handLingerSeconds, std::move(endCallback));
}

void CrazyHand::FireAsync(float delay, std::function<void()> callback) {
    endRoutine = CountDownTimed(*this, delay, [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}

void SlapHandDeathState::Describe(Engine::TypeBuilder<SlapHandDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("handPrefab", &SlapHandDeathState::handPrefab)
        .Field("deathDelay", &SlapHandDeathState::deathDelay)
        .Field("pushForce", &SlapHandDeathState::pushForce)
        .Field("hitFx", &SlapHandDeathState::hitFx)
        .Field("useAnimations", &SlapHandDeathState::useAnimations)
        .Field("targetAnimatorStateNames", &SlapHandDeathState::targetAnimatorStateNames);
}

Task<> SlapHandDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    SetCompleted(false);
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    if (useAnimations) {
        enemy->animator->PlayRandom(targetAnimatorStateNames);
    }
    Toolkit::Ragdoll& ragdoll = *enemy->ragdoll;
    // Starts at the middle spine but takes the rotation of the enemy's root, so the pose of the
    // bones does not tilt the hand.
    SummonedActor<CrazyHand> hand(handPrefab, ragdoll.ragdollBones.middleSpine->GetPosition(),
                                  enemy->GetTransform().GetRotation());
    co_await hand->SlapInFace(DestroyHand(*hand.Get()));
    // Either may have been destroyed while waiting. Returning here still lets the holder remove a
    // hand that is left.
    if (!enemy || !hand) {
        co_return;
    }
    // From here the hand's own countdown removes it.
    const Engine::Transform& anchor = hand->AttackAnchor();
    // Without this, the hand would go when Enter ends: a deathDelay of 0.2 s would cut its
    // one-second stay by 0.8 s.
    hand.Release();
    SpawnPooledEffect(hitFx, anchor.GetPosition(), anchor.GetRotation());
    // VelocityChange ignores mass, so pushForce acts as a speed here, and heavy and light bodies
    // get the same.
    enemy->ragdoll->Push(anchor.GetPosition(), anchor.GetForward(), pushForce, Engine::ForceMode::VelocityChange);
    // The hand may be destroyed during this wait, so the anchor is not read after it.
    co_await Engine::Seconds(deathDelay);
    SetCompleted(true);
}

void SmokeHandDeathState::Describe(Engine::TypeBuilder<SmokeHandDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Inject(&SmokeHandDeathState::EffectStateFactory)
        .Field("targetEffectState", &SmokeHandDeathState::targetEffectState)
        .Field("handPrefab", &SmokeHandDeathState::handPrefab)
        .Field("deathDelay", &SmokeHandDeathState::deathDelay)
        .Field("shootFx", &SmokeHandDeathState::shootFx);
}

void SmokeHandDeathState::Start() {
    follower.Add(*this, *EffectStateFactory, targetEffectState);
}

Task<> SmokeHandDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    SetCompleted(false);
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    const Engine::Transform& root = Required(enemy, *this, "characterView").GetTransform();
    SummonedActor<CrazyHand> hand(handPrefab, root.GetPosition(), root.GetRotation());
    co_await hand->ShootInFace(DestroyHand(*hand.Get()));
    if (!enemy || !hand) {
        co_return;
    }
    const Engine::Transform& anchor = hand->AttackAnchor();
    hand.Release();
    SpawnPooledEffect(shootFx, anchor.GetPosition(), anchor.GetRotation());
    co_await Engine::Seconds(deathDelay);
    // The enemy may have gone during the delay; the follow-up state is then not fired and the
    // completion stays clear.
    if (!enemy) {
        co_return;
    }
    // Fired before the completion is set, so whoever sees the state completed finds the follow-up
    // already requested.
    follower.Fire(targetEffectState);
    SetCompleted(true);
}

}  // namespace Kestrova::Vortane::Game
