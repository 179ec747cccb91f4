/*
 * Turns attacks and contacts into what level objects do: burn and explode, open, shatter, slide,
 * fall or tell their listeners. Where a reaction must happen once, a flag is changed before the
 * rest of the work, so a further hit finds it spent. Work that spans frames holds a Ref to its own
 * component and asks it again after waiting. Chains and hanging obstacles meet through
 * IEnablingTarget: breaking the chains calls TryEnable, and the obstacle's event then shows or
 * hides the objects that follow it.
 */
#include "game/levels/objects/level_objects.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/physics/collider.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/joints.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/damage_handler.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

namespace {

/// The way of a push: unit length, or none for a direction too short to have one.
Engine::Vector3 PushDirection(Engine::Vector3 direction) {
    // Normalising a zero vector would divide by zero and pass NaN on to the physics. So (0, 0, 2)
    // gives (0, 0, 1), while (0, 0, 0) stays zero and any force multiplied by it vanishes.
    return glm::length(direction) < 0.00001F ? Engine::Vector3{0.0F} : glm::normalize(direction);
}

}  // namespace

bool TryAttackReceiverOf(const Engine::Object& other, const Toolkit::AttackSetup& setup, Engine::LayerMask layers,
                         Engine::Vector3 point, Engine::Vector3 direction) {
    Toolkit::AttackReceiver* receiver = other.GetComponentInParent<Toolkit::AttackReceiver>();
    // The layer tested is that of the object holding the receiver, not of the object that was hit,
    // which may be a child on another layer.
    if (receiver == nullptr || !layers.Contains(receiver->GetObject().GetLayer())) {
        return false;
    }
    // What the receiver makes of the attack is not passed on: true means that a fitting receiver
    // was found and handed the attack.
    receiver->TryReceiveAttack(setup.CreateAttack(point, direction));
    return true;
}

// Barrel.

const std::int32_t BarrelAnimator::StartBurnTrigger = Engine::AnimatorHash("StartBurnTrigger");

void BarrelAnimator::Describe(Engine::TypeBuilder<BarrelAnimator>& type) {
    type.Base<Toolkit::AnimatorController>().Method("OnBurnOut", &BarrelAnimator::OnBurnOut);
}

void BarrelAnimator::StartBurn() {
    if (Engine::Animator* animator = GetAnimatorComponent()) {
        animator->SetTrigger(StartBurnTrigger);
    }
}

void BarrelAffectTarget::Describe(Engine::TypeBuilder<BarrelAffectTarget>& type) {
    type.Field("barrelAnimator", &BarrelAffectTarget::barrelAnimator)
        .Field("barrelModel", &BarrelAffectTarget::barrelModel)
        .Field("exploder", &BarrelAffectTarget::exploder)
        .Field("attackSetup", &BarrelAffectTarget::attackSetup);
}

void BarrelAffectTarget::InitialAffectWith(const Toolkit::InitialAttack& /*attack*/) {
    BurnOut();
}

void BarrelAffectTarget::SingleAffectWith(Toolkit::AttackTick /*tick*/) {
    BurnOut();
}

void BarrelAffectTarget::AffectWith(Toolkit::AttackTick /*tick*/, Toolkit::IAffectResolver& /*resolver*/) {
    BurnOut();
}

// All three kinds of hit end here. The steps run in order: burn and wait for the animation, hide
// the model, explode and wait for the effect, then destroy the object. A barrel without an
// animator explodes at once, and one without an exploder goes without hurting anything.
Engine::FireAndForget BarrelAffectTarget::BurnOut() {
    if (!isActiveTarget) {
        co_return;
    }
    // Cleared before the first wait, so hits that arrive during the burn or the explosion do not
    // start a second one.
    isActiveTarget = false;
    // The barrel may go while it burns: what it waits for is kept by value, and it is asked for again after.
    const Engine::Ref<BarrelAffectTarget> self(this);
    if (BarrelAnimator* animator = barrelAnimator.Get()) {
        // The wait is taken before the animation is triggered, so the burn-out cannot come while
        // nothing is waiting for it.
        Toolkit::EventWrapper<>::Awaited burnt = animator->BurnOutEvent.Await();
        animator->StartBurn();
        co_await burnt;
    }
    if (!self) {
        co_return;
    }
    // Only the model is hidden. The object itself has to last through the effect, because its
    // explosionHit event is raised for the receivers found.
    if (Engine::Transform* model = barrelModel.Get()) {
        model->GetObject().SetActive(false);
    }
    explosionStart.Raise();
    if (AoeEffect* effect = exploder.Get()) {
        // Copied for the callback, which can then build attacks without reading the barrel's own
        // field.
        const Toolkit::AttackSetup setup = attackSetup;
        co_await effect->StartEffect(
            [self, setup](const ReceiverResult& located) {
                // The barrel is needed here only to raise its event; the receiver below is
                // attacked even when the barrel has gone. The attack runs against the normal at
                // the place found.
                if (BarrelAffectTarget* barrel = self.Get()) {
                    barrel->explosionHit.Raise();
                }
                if (Toolkit::AttackReceiver* receiver = located.result.Get()) {
                    receiver->TryReceiveAttack(setup.CreateAttack(located.position, -located.normal));
                }
            },
            {});
    }
    // The effect may have outlasted the barrel, so it is asked for once more and destroyed only if
    // it is still there.
    if (BarrelAffectTarget* barrel = self.Get()) {
        Engine::Destroy(barrel->GetObject());
    }
}

// Chest.

void ChestBehaviour::Describe(Engine::TypeBuilder<ChestBehaviour>& type) {
    type.Field("animator", &ChestBehaviour::animator)
        .Field("damageHandler", &ChestBehaviour::damageHandler)
        .Field("pickableItemSpawner", &ChestBehaviour::pickableItemSpawner)
        .Method("OpenChest", &ChestBehaviour::OpenChest)
        .Method("GetHit", &ChestBehaviour::GetHit);
}

// The spawner takes precedence: when there is one, the death of the damage handler is not listened
// to here, and the chest opens from the start of the drop.
void ChestBehaviour::Start() {
    if (PickableCurrencySpawner* spawner = pickableItemSpawner.Get()) {
        spawner->SetOpenedByChest(true);
        spawner->OnDropRewardStarted.Add(this, &ChestBehaviour::OpenChest);
    } else if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Add(this, &ChestBehaviour::OpenChest);
    }
}

void ChestBehaviour::Destroyed() {
    // Start added the listener to just one of the two, but removal is tried on both, so it does
    // not depend on which was present then. The spawner is also told that no chest opens it any
    // more.
    if (PickableCurrencySpawner* spawner = pickableItemSpawner.Get()) {
        spawner->SetOpenedByChest(false);
        spawner->OnDropRewardStarted.Remove(this, &ChestBehaviour::OpenChest);
    }
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Remove(this, &ChestBehaviour::OpenChest);
    }
}

// Runs as the listener added by Start and is also registered as a method by name. The animation
// and the reward do not depend on each other: a missing animator does not hold back the drop.
void ChestBehaviour::OpenChest() {
    if (Engine::Animator* playing = animator.Get()) {
        playing->SetTrigger("OpenChestTrigger");
    }
    if (PickableCurrencySpawner* spawner = pickableItemSpawner.Get()) {
        spawner->DropReward();
    }
}

void ChestBehaviour::GetHit() {
    if (Engine::Animator* playing = animator.Get()) {
        playing->SetTrigger("HitTrigger");
    }
}

void ChestAffectsTarget::Describe(Engine::TypeBuilder<ChestAffectsTarget>& type) {
    type.Field("damageHandler", &ChestAffectsTarget::damageHandler)
        .Field("pickableItemSpawner", &ChestAffectsTarget::pickableItemSpawner)
        .Field("chestBehaviour", &ChestAffectsTarget::chestBehaviour)
        .Field("isActiveTarget", &ChestAffectsTarget::isActiveTarget);
}

void ChestAffectsTarget::SetActiveTarget(bool value) {
    if (value == isActiveTarget) {
        return;
    }
    // The flag changes before the event is raised, so a listener that asks IsActiveTarget gets the
    // new value. Writing the public field directly tells no one.
    isActiveTarget = value;
    availabilityChanged.Raise(value);
}

void ChestAffectsTarget::Hit(int damage) {
    const PickableCurrencySpawner* spawner = pickableItemSpawner.Get();
    // An enabled spawner claims the hit even when there is no damage handler; the chest then does
    // not shake either. Without a spawner, or with a disabled one, the damage is dropped and only
    // the hit animation plays.
    if (spawner != nullptr && spawner->IsEnabled) {
        if (DamageHandler* handler = damageHandler.Get()) {
            handler->HandleDamage(damage);
        }
        return;
    }
    if (ChestBehaviour* behaviour = chestBehaviour.Get()) {
        behaviour->GetHit();
    }
}

// Destroyable object.

void DestroyObjectAffectTarget::Describe(Engine::TypeBuilder<DestroyObjectAffectTarget>& type) {
    type.Field("effectsAnchor", &DestroyObjectAffectTarget::effectsAnchor)
        .Field("destroyEffect", &DestroyObjectAffectTarget::destroyEffect);
}

void DestroyObjectAffectTarget::DestroyWithEffect() {
    if (!isActiveTarget) {
        return;
    }
    // Cleared first, so a further hit before the object is gone does not spawn a second effect.
    isActiveTarget = false;
    const Engine::Transform* anchor = effectsAnchor.Get();
    // Without an anchor the effect appears at the object's own position. The position is taken
    // before the object is destroyed.
    SpawnPooledEffect(destroyEffect, (anchor != nullptr ? *anchor : GetTransform()).GetPosition());
    Engine::Destroy(GetObject());
}

// Pushable body.

void PushableAffectsTarget::Describe(Engine::TypeBuilder<PushableAffectsTarget>& type) {
    type.Field("rigidbody", &PushableAffectsTarget::rigidbody)
        .Field("forcePerSqrtDamage", &PushableAffectsTarget::forcePerSqrtDamage)
        .Field("forceMode", &PushableAffectsTarget::forceMode);
}

void PushableAffectsTarget::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    Engine::Rigidbody* body = rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    // Negative damage counts as zero, since the square root of a negative number is NaN. With the
    // default factor of 0.9, damage 25 gives 4.5 and damage 100 gives 9: four times the damage
    // pushes twice as hard.
    const float strength = forcePerSqrtDamage * std::sqrt(static_cast<float>(std::max(attack.damage, 0)));
    body->AddForceAtPosition(PushDirection(attack.direction) * strength, attack.point, forceMode);
}

// Fracturing body and its damage dealers.

void CollisionDamageDealer::Describe(Engine::TypeBuilder<CollisionDamageDealer>& type) {
    type.Field("rbody", &CollisionDamageDealer::rbody)
        .Field("attackSetup", &CollisionDamageDealer::attackSetup)
        .Field("targetLayers", &CollisionDamageDealer::targetLayers)
        .Field("IsEnabled", &CollisionDamageDealer::IsEnabled);
}

void CollisionDamageDealer::OnContactEnter(const Engine::Contact& contact) {
    const Engine::Collider* other = contact.otherCollider.Get();
    // The flag is off by default, and FlingDealers turns it on, so a dealer left at that default
    // hurts nothing until its body has fractured.
    if (!IsEnabled || other == nullptr) {
        return;
    }
    // The normal is turned round to give the direction of the attack. A contact with something
    // that has no receiver on the target layers simply has no effect.
    TryAttackReceiverOf(other->GetObject(), attackSetup, targetLayers, contact.point, -contact.normal);
}

void RigidObjectAffectsTarget::Describe(Engine::TypeBuilder<RigidObjectAffectsTarget>& type) {
    type.Field("rb", &RigidObjectAffectsTarget::rb)
        .Field("fracturedGeometry", &RigidObjectAffectsTarget::fracturedGeometry)
        .Field("force", &RigidObjectAffectsTarget::force)
        .Field("collisionDamageDealers", &RigidObjectAffectsTarget::collisionDamageDealers)
        .Field("delayBeforeActive", &RigidObjectAffectsTarget::delayBeforeActive)
        .Field("collider", &RigidObjectAffectsTarget::collider);
}

void RigidObjectAffectsTarget::Created() {
    BecomeActive();
}

Engine::FireAndForget RigidObjectAffectsTarget::BecomeActive() {
    const Engine::Ref<RigidObjectAffectsTarget> self(this);
    // The delay is read before the wait; afterwards the component is reached only through the Ref,
    // as it may have been destroyed meanwhile.
    co_await Engine::Seconds(delayBeforeActive);
    if (RigidObjectAffectsTarget* alive = self.Get()) {
        alive->isActiveTarget = true;
    }
}

void RigidObjectAffectsTarget::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    // A blow during the opening delay is dropped, not kept for later. After the fracture further
    // blows end here too.
    if (isFractured || !isActiveTarget) {
        return;
    }
    isFractured = true;
    // The whole body is stopped and its collider switched off before the geometry breaks, so that
    // it neither moves on nor collides with its own pieces.
    if (Engine::Rigidbody* body = rb.Get()) {
        body->SetKinematic(true);
    }
    if (Engine::Collider* own = collider.Get()) {
        own->SetEnabled(false);
    }
    if (Engine::Fracturable* geometry = fracturedGeometry.Get()) {
        // The hit point is in world space and the fracture takes it in the geometry's own space.
        // For geometry at (10, 0, 0), neither turned nor scaled, a hit at (11, 2, 0) becomes (1,
        // 2, 0).
        geometry->Fracture(geometry->GetTransform().InverseTransformPoint(attack.point));
    }
    FlingDealers(attack.point);
}

Engine::FireAndForget RigidObjectAffectsTarget::FlingDealers(Engine::Vector3 point) {
    const Engine::Ref<RigidObjectAffectsTarget> self(this);
    // The dealers are looked at a frame after the fracture, and those whose objects are not active
    // by then are left out. The point is a by-value parameter, so it outlives the attack it came
    // from.
    co_await Engine::NextFrame();
    RigidObjectAffectsTarget* alive = self.Get();
    if (alive == nullptr) {
        co_return;
    }
    for (const Engine::Ref<CollisionDamageDealer>& dealer : alive->collisionDamageDealers) {
        CollisionDamageDealer* live = dealer.Get();
        if (live == nullptr || !live->GetObject().IsActive()) {
            continue;
        }
        // Set before the body is looked for, so a dealer without a body still hurts what it
        // touches; it just is not flung.
        live->IsEnabled = true;
        if (Engine::Rigidbody* body = live->rbody.Get()) {
            // Dealers fly straight away from the hit: with force 5, a hit at the origin and a body
            // at (0, 0, 2), the change is (0, 0, 5). A body right at the hit point has no
            // direction and gets no push.
            const Engine::Vector3 away = PushDirection(body->GetTransform().GetPosition() - point);
            body->AddForce(away * alive->force, Engine::ForceMode::VelocityChange);
        }
    }
}

// Hanging obstacle and its chains.

void MutuallyIgnoredCollisionObjects::Describe(Engine::TypeBuilder<MutuallyIgnoredCollisionObjects>& type) {
    type.Field("Colliders", &MutuallyIgnoredCollisionObjects::Colliders);
}

void HookedObstacle::Describe(Engine::TypeBuilder<HookedObstacle>& type) {
    type.Inject(&HookedObstacle::Sounds)
        .Field("obstacleRB", &HookedObstacle::obstacleRB)
        .Field("boxCollider", &HookedObstacle::boxCollider)
        .Field("ignoredObjects", &HookedObstacle::ignoredObjects)
        .Field("baseAttackSetup", &HookedObstacle::baseAttackSetup)
        .Field("attackTargetsMask", &HookedObstacle::attackTargetsMask)
        .Field("dropForce", &HookedObstacle::dropForce)
        .Field("onHookedObstacleHitSoundId", &HookedObstacle::onHookedObstacleHitSoundId)
        .Method("TryEnable", &HookedObstacle::TryEnable);
}

// Changes the flag and tells the listeners, no more. Freeing the body is the work of TryEnable, so
// calling this alone leaves the obstacle hanging, and TryEnable then refuses.
void HookedObstacle::SetEnabled(bool value) {
    if (value == isEnabled) {
        return;
    }
    isEnabled = value;
    enablingChanged.Raise(value);
}

bool HookedObstacle::TryEnable() {
    if (isEnabled) {
        return false;
    }
    // The body is freed before the event is raised, so listeners meet an obstacle that can already
    // fall.
    if (Engine::Rigidbody* body = obstacleRB.Get()) {
        body->SetKinematic(false);
    }
    SetEnabled(true);
    if (Engine::Collider* box = boxCollider.Get()) {
        Engine::Destroy(*box);
        // The Ref is emptied along with the collider's destruction, so nothing here reaches for it
        // again.
        boxCollider = nullptr;
    }
    return true;
}

void HookedObstacle::InitialAffectWith(const Toolkit::InitialAttack& /*attack*/) {
    // Release comes first because a kinematic body does not respond to forces. The result is
    // ignored: a hit on an obstacle already released still pushes it down.
    TryEnable();
    if (Engine::Rigidbody* body = obstacleRB.Get()) {
        body->AddForce(Engine::Vector3{0.0F, -dropForce, 0.0F}, Engine::ForceMode::Impulse);
    }
}

void HookedObstacle::OnContactEnter(const Engine::Contact& contact) {
    const Engine::Collider* other = contact.otherCollider.Get();
    if (!isEnabled || other == nullptr) {
        return;
    }
    // Ignored colliders are matched one by one by identity, so a collider missing from the list
    // counts even if it sits on the same object as a listed one.
    if (const MutuallyIgnoredCollisionObjects* ignored = ignoredObjects.Get()) {
        for (const Engine::Ref<Engine::Collider>& listed : ignored->Colliders) {
            if (listed.Get() == other) {
                return;
            }
        }
    }
    // The receiver is looked up before the sound, so the obstacle stays silent when it lands on
    // something it cannot hurt.
    Toolkit::AttackReceiver* receiver = other->GetObject().GetComponentInParent<Toolkit::AttackReceiver>();
    if (receiver == nullptr || !attackTargetsMask.Contains(receiver->GetObject().GetLayer())) {
        return;
    }
    if (VortaneSounds* sounds = Sounds.Get()) {
        sounds->TryPlayAndHaptic(onHookedObstacleHitSoundId);
    }
    receiver->TryReceiveAttack(baseAttackSetup.CreateAttack(contact.point, PushDirection(-contact.normal)));
}

void EnablingChains::Describe(Engine::TypeBuilder<EnablingChains>& type) {
    type.Field("joints", &EnablingChains::joints)
        .Field("rbs", &EnablingChains::rbs)
        .Field("col", &EnablingChains::col)
        .Field("breakingForce", &EnablingChains::breakingForce)
        .Field("enablingObjects", &EnablingChains::enablingObjects);
}

void EnablingChains::Start() {
    enablingTargets.clear();
    for (const Engine::Ref<Engine::Object>& listed : enablingObjects) {
        Engine::Object* object = listed.Get();
        if (object == nullptr) {
            continue;
        }
        if (auto* target = object->GetComponent<IEnablingTarget>()) {
            // The interface is not itself a component, so a cast across to the component supplies
            // the Ref. The bare interface pointer could not tell that its object had been
            // destroyed.
            enablingTargets.emplace_back(target, dynamic_cast<Engine::Component*>(target));
        } else {
            Engine::Log::Warning("Couldn't find {0} object at object {1}.", Engine::TypeName<IEnablingTarget>(),
                                 object->GetName());
        }
    }
}

bool EnablingChains::TryBreak(Engine::Vector3 /*position*/, Engine::Vector3 direction, float force) {
    if (wasBroken) {
        return false;
    }
    wasBroken = true;
    if (Engine::Collider* own = col.Get()) {
        own->SetEnabled(false);
    }
    // The push is as long as the force, or zero when there is no direction, as for the hits
    // without one that come through SingleAffectWith. The chains then part without being flung.
    const Engine::Vector3 push = PushDirection(direction) * force;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (Engine::HingeJoint* joint = joints[i].Get()) {
            // The joint is not removed here: its break force drops to 1, so a small load is enough
            // to part it.
            joint->SetBreakForce(1.0F);
        }
        // The joints set the length of the loop. With three joints and two bodies, the third joint
        // is loosened and nothing is pushed for it; bodies beyond the number of joints get no
        // push.
        if (i < rbs.size()) {
            if (Engine::Rigidbody* body = rbs[i].Get(); body != nullptr && glm::length(push) > 0.0F) {
                body->AddForce(push, Engine::ForceMode::Impulse);
            }
        }
    }
    for (const auto& [target, component] : enablingTargets) {
        // The target may have gone since Start collected it, and its pointer must not be used
        // then.
        if (component) {
            target->TryEnable();
        }
    }
    return true;
}

void EnablingChains::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    TryBreak(attack.point, attack.direction, breakingForce);
}

void EnablingChains::SingleAffectWith(Toolkit::AttackTick /*tick*/) {
    TryBreak(GetTransform().GetPosition(), Engine::Vector3{0.0F}, breakingForce);
}

void EnablingChains::AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) {
    SingleAffectWith(tick);
}

void DisableOnTargetEnabling::Describe(Engine::TypeBuilder<DisableOnTargetEnabling>& type) {
    type.Field("enablingTargetObject", &DisableOnTargetEnabling::enablingTargetObject)
        .Field("disableOnTargetEnabled", &DisableOnTargetEnabling::disableOnTargetEnabled);
}

void DisableOnTargetEnabling::Created() {
    Engine::Object* object = enablingTargetObject.Get();
    // The target is looked up once and kept, so changing enablingTargetObject later does not move
    // the subscription.
    target = object != nullptr ? object->GetComponent<IEnablingTarget>() : nullptr;
    if (target == nullptr) {
        Engine::Log::Error("Couldn't find object of type {0} at object {1}!", Engine::TypeName<IEnablingTarget>(),
                           object != nullptr ? object->GetName() : GetObject().GetName());
        return;
    }
    targetComponent = dynamic_cast<Engine::Component*>(target);
    target->OnEnablingChanged().Add(this, &DisableOnTargetEnabling::Apply);
    // The event tells only of changes, so the present state is applied by hand; otherwise the
    // object would keep its initial look until the target's first change.
    Apply(target->IsEnabled());
}

void DisableOnTargetEnabling::Destroyed() {
    // The pointer stays set after the target is destroyed, so the component's Ref decides whether
    // there is still an event to leave.
    if (target != nullptr && targetComponent) {
        target->OnEnablingChanged().Remove(this, &DisableOnTargetEnabling::Apply);
    }
}

void DisableOnTargetEnabling::Apply(bool targetEnabled) {
    // With disableOnTargetEnabled set, the object is active until the target is released; with it
    // cleared, the object appears at the release.
    GetObject().SetActive(disableOnTargetEnabled ? !targetEnabled : targetEnabled);
}

// Triggers.

void DamageTrigger::Describe(Engine::TypeBuilder<DamageTrigger>& type) {
    type.Field("damageHandler", &DamageTrigger::damageHandler)
        .Field("onTriggered", &DamageTrigger::onTriggered)
        .Field("isActiveTarget", &DamageTrigger::isActiveTarget)
        .Method("Enable", &DamageTrigger::Enable);
}

void DamageTrigger::SetActiveTarget(bool value) {
    if (value == isActiveTarget) {
        return;
    }
    isActiveTarget = value;
    availabilityChanged.Raise(value);
}

void DamageTrigger::Start() {
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Add(this, &DamageTrigger::Trigger);
    }
}

void DamageTrigger::Destroyed() {
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Remove(this, &DamageTrigger::Trigger);
    }
}

void DamageTrigger::Take(int damage) {
    if (!isActiveTarget) {
        return;
    }
    // With a damage handler the hit only costs health, and Trigger follows through OnDeath once
    // that runs out. Without one the first hit triggers at once, whatever its damage, even 0.
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->HandleDamage(damage);
        return;
    }
    Trigger();
}

void DamageTrigger::Trigger() {
    onTriggered.Invoke();
    // Comes after the listeners, so the object still counts as a target while they run. A later
    // Enable arms it again.
    SetActiveTarget(false);
}

void CollisionTrigger::Describe(Engine::TypeBuilder<CollisionTrigger>& type) {
    type.Field("collisionLayer", &CollisionTrigger::collisionLayer)
        .Field("onCollision", &CollisionTrigger::onCollision)
        .Field("onTrigger", &CollisionTrigger::onTrigger);
}

void CollisionTrigger::OnContactEnter(const Engine::Contact& contact) {
    // The layer is that of the collider's own object; parents are not searched, unlike in
    // TryAttackReceiverOf. No flag is kept, so every fitting contact fires the listeners again.
    if (const Engine::Collider* other = contact.otherCollider.Get();
        other != nullptr && collisionLayer.Contains(other->GetObject().GetLayer())) {
        onCollision.Invoke();
    }
}

void CollisionTrigger::OnTriggerEnter(const Engine::Contact& contact) {
    // Same test as for contacts, but with its own list, so entering and touching can have
    // different results.
    if (const Engine::Collider* other = contact.otherCollider.Get();
        other != nullptr && collisionLayer.Contains(other->GetObject().GetLayer())) {
        onTrigger.Invoke();
    }
}

}  // namespace Kestrova::Vortane::Game
