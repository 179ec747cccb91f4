/*
 * Sends a summoned animal at a dying enemy and throws the body when it arrives.
 * DruidGrowerDeathState::Enter picks a spawn point, starts the run and waits on the task that
 * StartMoveTo returns. Two paths complete that task: Move, when a step brings the animal within
 * the threshold, and OnTriggerEntered, when it touches the target's receiver. Both go through the
 * shared arrival source, which has to exist before the run starts.
 */
#include "game/enemies/deaths/druid_grower_death.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

namespace {

/// Closer than this, two points give no direction.
constexpr float noDirection = 0.00001F;

// Gives a unit vector, or zero for points that almost coincide, which avoids a division by zero.
// From (0, 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8).
Vector3 DirectionTo(Vector3 from, Vector3 to) {
    const Vector3 delta = to - from;
    const float length = glm::length(delta);
    return length < noDirection ? Vector3(0.0F) : delta / length;
}

}  // namespace

void AnimalView::Describe(Engine::TypeBuilder<AnimalView>& type) {
    type.Field("triggerSource", &AnimalView::triggerSource)
        .Field("targetMask", &AnimalView::targetMask)
        .Field("moveSpeed", &AnimalView::moveSpeed)
        .Field("deltaTargetThreshold", &AnimalView::deltaTargetThreshold)
        .Field("directHitSetup", &AnimalView::directHitSetup)
        .Field("targetAttackReceiver", &AnimalView::targetAttackReceiver);
}

void AnimalView::Start() {
    if (Framework::TriggerSource* source = triggerSource.Get()) {
        source->OnEnter().Add(this, &AnimalView::OnTriggerEntered);
    }
}

Task<bool> AnimalView::StartMoveTo(Engine::Transform& target, Toolkit::AttackReceiver* attackReceiver) {
    if (!arrival) {
        arrival.emplace();
    }
    targetAttackReceiver = attackReceiver;
    // An earlier run is stopped first, so one routine at a time moves the animal.
    moveRoutine.Stop();
    moveRoutine = Move(&target);
    return arrival->GetTask();
}

Engine::Routine AnimalView::Move(Engine::Ref<Engine::Transform> target) {
    Engine::Transform& self = GetTransform();
    while (target) {
        // Worked out anew at each step, so the run follows a target that moves. At a moveSpeed of
        // 0.3, a still target 15 units away takes about 50 steps.
        const Vector3 direction = DirectionTo(self.GetPosition(), target->GetPosition());
        self.SetPosition(self.GetPosition() + direction * moveSpeed);
        if (glm::distance(self.GetPosition(), target->GetPosition()) < deltaTargetThreshold) {
            arrival->SetResult(true);
            co_return;
        }
        co_await Engine::NextPhysicsStep();
    }
}

void AnimalView::OnTriggerEntered(Engine::Collider* /*own*/, Engine::Collider* other) {
    if (other == nullptr || !targetMask.Contains(other->GetObject().GetLayer())) {
        return;
    }
    auto* receiver = other->GetObject().GetComponentInParent<Toolkit::AttackReceiver>(true);
    if (receiver == nullptr) {
        return;
    }
    // Touching the target counts as arrival and deals no hit. The receiver is not null here, so a
    // run started without one matches nothing and can arrive only by distance.
    if (receiver == targetAttackReceiver.Get()) {
        if (arrival) {
            arrival->SetResult(true);
        }
        moveRoutine.Stop();
        Engine::Destroy(GetObject());
        return;
    }
    const Engine::Transform& struck = other->GetTransform();
    receiver->TryReceiveAttack(directHitSetup.CreateAttack(other->GetBounds().centre, -struck.GetForward()));
}

void DruidGrowerDeathState::Describe(Engine::TypeBuilder<DruidGrowerDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("animal", &DruidGrowerDeathState::animal)
        .Field("spawnRange", &DruidGrowerDeathState::spawnRange)
        .Field("pushForce", &DruidGrowerDeathState::pushForce)
        .Field("disappearFog", &DruidGrowerDeathState::disappearFog)
        .Field("onDeathAnimation", &DruidGrowerDeathState::onDeathAnimation);
}

Task<> DruidGrowerDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    const Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyCharacterView& view = Required(enemy, *this, "characterView");
    const float angle = Toolkit::ViewRandom().Range(0.0F, 360.0F);
    // Puts the spawn on a level circle around the body's middle: with a spawnRange of 15, 90
    // degrees turns (0, 0, 15) into (15, 0, 0).
    const Vector3 offset = Engine::AngleAxis(angle, Engine::Vector3Up()) * Vector3(0.0F, 0.0F, spawnRange);
    const Vector3 spawn = view.GetBounds().centre + offset;
    Engine::Transform& root = view.GetTransform();
    // Fixed here for both the facing and the later push. It runs from the height of the body's
    // middle to the root, so it slopes when the two heights differ.
    const Vector3 pushDirection = DirectionTo(spawn, root.GetPosition());
    // The animal goes with this step: leaving the level mid-run removes it too.
    SummonedActor<AnimalView> summoned(animal, spawn, Engine::LookRotation(pushDirection));
    if (StandardEnemyAnimator* animator = view.GetAnimator(); animator != nullptr && !onDeathAnimation.empty()) {
        animator->GetAnimatorComponent()->Play(onDeathAnimation);
    }
    auto* receiver = view.GetObject().GetComponent<Toolkit::AttackReceiver>();
    // The animal may destroy itself on contact, so its position is read through a reference that
    // can be tested after the wait.
    const Engine::Ref<AnimalView> runner = summoned.Get();
    co_await summoned->StartMoveTo(root, receiver);
    if (!enemy) {
        co_return;
    }
    enemy->ragdoll->Push(enemy->GetBounds().centre, pushDirection, pushForce);
    SpawnPooledEffect(disappearFog, runner ? runner->GetTransform().GetPosition() : spawn);
    summoned.Remove();
}

}  // namespace Kestrova::Vortane::Game
