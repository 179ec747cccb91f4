#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/layers.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/type_builder.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/animation/animator_controller.h"
#include "toolkit/animation/event_wrapper.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"

namespace Engine {
class Collider;
class Fracturable;
class HingeJoint;
class Object;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class AoeEffect;
class DamageHandler;
class DespawnParticles;
class PickableCurrencySpawner;
class VortaneSounds;

/// Delivers an attack of `setup` to the damage receiver on `other` or up its parents, when there is one on a layer
/// of `layers`; true when it was delivered.
bool TryAttackReceiverOf(const Engine::Object& other, const Toolkit::AttackSetup& setup, Engine::LayerMask layers,
                         Engine::Vector3 point, Engine::Vector3 direction);

/// The barrel's animator: a trigger starts the burn, whose animation tells when the barrel has burnt out.
class BarrelAnimator final : public Toolkit::AnimatorController {
public:
    static void Describe(Engine::TypeBuilder<BarrelAnimator>& type);

    static const std::int32_t StartBurnTrigger;

    void StartBurn();
    /// Called by the burn animation's event.
    void OnBurnOut() { BurnOutEvent.Invoke(); }

    Toolkit::EventWrapper<> BurnOutEvent;
};

/// A barrel that starts burning at the first hit of any kind, then explodes, hitting every receiver in reach, and
/// goes.
class BarrelAffectTarget final : public Engine::Component,
                                 public Toolkit::IAffectTarget,
                                 public IExplosionWeaponEvents {
public:
    static void Describe(Engine::TypeBuilder<BarrelAffectTarget>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick tick) override;
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& resolver) override;

    Engine::Event<>& OnExplosionStart() override { return explosionStart; }
    Engine::Event<>& OnExplosionHit() override { return explosionHit; }

    Engine::Ref<BarrelAnimator> barrelAnimator;
    Engine::Ref<Engine::Transform> barrelModel;
    Engine::Ref<AoeEffect> exploder;
    Toolkit::AttackSetup attackSetup;

private:
    Engine::FireAndForget BurnOut();

    Engine::Event<bool> availabilityChanged;
    Engine::Event<> explosionStart;
    Engine::Event<> explosionHit;
    bool isActiveTarget = true;
};

/// The chest's look and opening: it opens when its spawner starts its drop, or, without a spawner, when its health
/// runs out.
class ChestBehaviour final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ChestBehaviour>& type);

    /// Plays the opening and drops the spawner's reward; a chest without a spawner drops nothing.
    void OpenChest();
    void GetHit();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<DamageHandler> damageHandler;
    Engine::Ref<PickableCurrencySpawner> pickableItemSpawner;

protected:
    void Start() override;
    void Destroyed() override;
};

/// A chest: while its spawner is enabled each hit damages it, otherwise a hit only shakes it.
class ChestAffectsTarget final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<ChestAffectsTarget>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void SetActiveTarget(bool value);
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override { Hit(attack.damage); }
    void SingleAffectWith(Toolkit::AttackTick tick) override { Hit(tick.damage); }
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) override { Hit(tick.damage); }

    Engine::Ref<DamageHandler> damageHandler;
    Engine::Ref<PickableCurrencySpawner> pickableItemSpawner;
    Engine::Ref<ChestBehaviour> chestBehaviour;
    bool isActiveTarget = false;

private:
    void Hit(int damage);

    Engine::Event<bool> availabilityChanged;
};

/// Goes at the first hit, leaving an effect behind.
class DestroyObjectAffectTarget final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<DestroyObjectAffectTarget>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void InitialAffectWith(const Toolkit::InitialAttack& /*attack*/) override { DestroyWithEffect(); }
    void SingleAffectWith(Toolkit::AttackTick /*tick*/) override { DestroyWithEffect(); }
    void AffectWith(Toolkit::AttackTick /*tick*/, Toolkit::IAffectResolver& /*resolver*/) override {
        DestroyWithEffect();
    }

    Engine::Ref<Engine::Transform> effectsAnchor;
    Engine::Template<DespawnParticles> destroyEffect;

private:
    void DestroyWithEffect();

    Engine::Event<bool> availabilityChanged;
    bool isActiveTarget = true;
};

/// A body that each blow pushes at the hit point, by the square root of its damage.
class PushableAffectsTarget final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<PushableAffectsTarget>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return false; }
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick /*tick*/) override {}
    void AffectWith(Toolkit::AttackTick /*tick*/, Toolkit::IAffectResolver& /*resolver*/) override {}

    Engine::Ref<Engine::Rigidbody> rigidbody;
    float forcePerSqrtDamage = 0.9F;
    Engine::ForceMode forceMode = Engine::ForceMode::VelocityChange;

private:
    Engine::Event<bool> availabilityChanged;
};

/// Hurts the receivers that its body runs into while it is enabled, one attack per contact.
class CollisionDamageDealer final : public Engine::Component, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<CollisionDamageDealer>& type);

    void OnContactEnter(const Engine::Contact& contact) override;

    Engine::Ref<Engine::Rigidbody> rbody;
    Toolkit::AttackSetup attackSetup;
    Engine::LayerMask targetLayers;
    bool IsEnabled = false;
};

/// A body that breaks into its pieces at the first blow once it has settled, and flings its damage dealers.
class RigidObjectAffectsTarget final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<RigidObjectAffectsTarget>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick /*tick*/) override {}
    void AffectWith(Toolkit::AttackTick /*tick*/, Toolkit::IAffectResolver& /*resolver*/) override {}

    bool IsFractured() const { return isFractured; }

    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Fracturable> fracturedGeometry;
    /// Metres per second given to each damage dealer.
    float force = 5.0F;
    std::vector<Engine::Ref<CollisionDamageDealer>> collisionDamageDealers;
    /// Seconds of real time before the first blow counts.
    float delayBeforeActive = 0.5F;
    Engine::Ref<Engine::Collider> collider;

protected:
    void Created() override;

private:
    Engine::FireAndForget BecomeActive();
    Engine::FireAndForget FlingDealers(Engine::Vector3 point);

    Engine::Event<bool> availabilityChanged;
    bool isActiveTarget = false;
    bool isFractured = false;
};

/// Something that another object releases, such as a hanging obstacle freed by its chains.
class IEnablingTarget {
public:
    virtual ~IEnablingTarget() = default;

    virtual Engine::Event<bool>& OnEnablingChanged() = 0;
    virtual bool IsEnabled() const = 0;
    /// False when it was enabled already.
    virtual bool TryEnable() = 0;
};

/// Colliders whose contacts a hanging obstacle ignores: its own chains and mounts.
class MutuallyIgnoredCollisionObjects final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MutuallyIgnoredCollisionObjects>& type);

    std::vector<Engine::Ref<Engine::Collider>> Colliders;
};

/// A heavy obstacle hanging over enemies: released by its chains or a hit, it falls and hurts what it lands on.
class HookedObstacle final : public Engine::Component,
                             public Toolkit::IAffectTarget,
                             public IEnablingTarget,
                             public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<HookedObstacle>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return false; }
    /// Releases it and pushes it down, also when it was released already.
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick /*tick*/) override { TryEnable(); }
    void AffectWith(Toolkit::AttackTick /*tick*/, Toolkit::IAffectResolver& /*resolver*/) override { TryEnable(); }

    Engine::Event<bool>& OnEnablingChanged() override { return enablingChanged; }
    bool IsEnabled() const override { return isEnabled; }
    void SetEnabled(bool value);
    bool TryEnable() override;

    void OnContactEnter(const Engine::Contact& contact) override;

    Engine::Injected<VortaneSounds> Sounds;
    Engine::Ref<Engine::Rigidbody> obstacleRB;
    Engine::Ref<Engine::Collider> boxCollider;
    Engine::Ref<MutuallyIgnoredCollisionObjects> ignoredObjects;
    Toolkit::AttackSetup baseAttackSetup;
    Engine::LayerMask attackTargetsMask;
    float dropForce = 100.0F;
    std::string onHookedObstacleHitSoundId = "None";

private:
    Engine::Event<bool> availabilityChanged;
    Engine::Event<bool> enablingChanged;
    bool isEnabled = false;
};

/// Chains that a hit breaks, releasing the obstacles they hold.
class EnablingChains final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<EnablingChains>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return false; }
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick tick) override;
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& resolver) override;

    /// Once: lets the joints go, pushes the links along `direction` and releases the targets.
    bool TryBreak(Engine::Vector3 position, Engine::Vector3 direction, float force);
    bool WasBroken() const { return wasBroken; }

    std::vector<Engine::Ref<Engine::HingeJoint>> joints;
    /// Paired with `joints` by index.
    std::vector<Engine::Ref<Engine::Rigidbody>> rbs;
    Engine::Ref<Engine::Collider> col;
    float breakingForce = 20.0F;
    std::vector<Engine::Ref<Engine::Object>> enablingObjects;

protected:
    void Start() override;

private:
    Engine::Event<bool> availabilityChanged;
    /// Each with its component, which tells whether it is still there.
    std::vector<std::pair<IEnablingTarget*, Engine::Ref<Engine::Component>>> enablingTargets;
    bool wasBroken = false;
};

/// Shows or hides its object as a target is released: the rope of a hanging obstacle goes as it falls.
class DisableOnTargetEnabling final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DisableOnTargetEnabling>& type);

    Engine::Ref<Engine::Object> enablingTargetObject;
    bool disableOnTargetEnabled = true;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void Apply(bool targetEnabled);

    IEnablingTarget* target = nullptr;
    /// The target's component, which may go first.
    Engine::Ref<Engine::Component> targetComponent;
};

/// Fires its events when it is hit, or when its health runs out, once.
class DamageTrigger final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<DamageTrigger>& type);

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void SetActiveTarget(bool value);
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override { Take(attack.damage); }
    void SingleAffectWith(Toolkit::AttackTick tick) override { Take(tick.damage); }
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) override { Take(tick.damage); }

    /// Makes it a target.
    void Enable() { SetActiveTarget(true); }

    Engine::Ref<DamageHandler> damageHandler;
    Engine::ListenerList onTriggered;
    bool isActiveTarget = false;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Take(int damage);
    void Trigger();

    Engine::Event<bool> availabilityChanged;
};

/// Fires its events when a collider of its layers touches or enters it.
class CollisionTrigger final : public Engine::Component, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<CollisionTrigger>& type);

    void OnContactEnter(const Engine::Contact& contact) override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

    Engine::LayerMask collisionLayer;
    Engine::ListenerList onCollision;
    Engine::ListenerList onTrigger;
};

}  // namespace Kestrova::Vortane::Game
