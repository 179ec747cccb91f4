#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/physics/rigidbody.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile_launchers.h"
#include "game/player/weapons/cooldown_weapon.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

class CharacterHandsView;

/// The weapon behind most elemental weapons: at the attack point of the hands' animation it launches a missile
/// launcher from the hands' cast anchor toward the tapped point; every receiver a missile meets takes the direct-hit
/// attack, and where a missile stops an area effect deals the blast attack to every receiver it reaches. Both
/// attacks point along the reversed located normal, away from the missile or the blast.
class ExplodingMissileWeapon : public CooldownWeapon, public WeaponEventLists {
public:
    static void Describe(Engine::TypeBuilder<ExplodingMissileWeapon>& type) {
        type.Base<CooldownWeapon>()
            .Field("weaponId", &ExplodingMissileWeapon::id)
            .Field("missilePrefab", &ExplodingMissileWeapon::missilePrefab)
            .Field("exploderPrefab", &ExplodingMissileWeapon::exploderPrefab)
            .Field("directHitSetup", &ExplodingMissileWeapon::directHitSetup)
            .Field("blastHitSetup", &ExplodingMissileWeapon::blastHitSetup);
    }

    std::string Id() const override { return id; }

    /// One attack toward a world point; attacks overlap freely. The launcher goes a frame after its shot has ended.
    Engine::Task<> PerformHandsDirectionAttack(Engine::Vector3 directionPoint, const CharacterHandsView& handsView);

    std::string id = "ExplodingMissileWeapon";
    Engine::Template<MissilesLauncher> missilePrefab;
    /// Empty: a stopped missile causes no explosion.
    Engine::Template<AoeEffect> exploderPrefab;
    Toolkit::AttackSetup directHitSetup;
    Toolkit::AttackSetup blastHitSetup;

protected:
    ExplodingMissileWeapon() = default;

    virtual void OnAttackUse() {}
    void OnShootHit(const ReceiverResult& located) override;
    void OnShootStop(const TransformResult& located) override;
    /// What an explosion at the point runs together; it ends when all have ended.
    virtual std::vector<Engine::Task<>> CollectExplosionTasks(Engine::Vector3 position);
    void OnExplodeHit(const ReceiverResult& located) override;
    void OnExplodeEnd() override;

    Engine::Task<> UseExploderAtPosition(Engine::Vector3 position);

private:
    Engine::FireAndForget Explode(Engine::Vector3 position);
};

/// The plain exploding missile weapon.
class BaseExplodingMissileWeapon final : public ExplodingMissileWeapon {
public:
    static void Describe(Engine::TypeBuilder<BaseExplodingMissileWeapon>& type) { type.Base<ExplodingMissileWeapon>(); }
};

/// An exploding missile weapon whose explosion also pulls the rigid bodies around it in, then pushes them out: each
/// with a force that grows with the square of its distance, full at the locator's radius. Its blast points toward the
/// explosion, along the located normal itself.
class PullingMissileWeapon final : public ExplodingMissileWeapon {
public:
    static void Describe(Engine::TypeBuilder<PullingMissileWeapon>& type) {
        type.Base<ExplodingMissileWeapon>()
            .Field("bodiesLocatorPrefab", &PullingMissileWeapon::bodiesLocatorPrefab)
            .Field("pullingForceMode", &PullingMissileWeapon::pullingForceMode)
            .Field("pullingForce", &PullingMissileWeapon::pullingForce)
            .Field("shouldPush", &PullingMissileWeapon::shouldPush)
            .Field("pushDelay", &PullingMissileWeapon::pushDelay)
            .Field("pushForce", &PullingMissileWeapon::pushForce)
            .Field("pushForceMode", &PullingMissileWeapon::pushForceMode);
    }

    Engine::Template<SphereLocator> bodiesLocatorPrefab;
    Engine::ForceMode pullingForceMode = Engine::ForceMode::Acceleration;
    float pullingForce = 10.0F;
    bool shouldPush = true;
    /// Seconds between a pull and its push.
    float pushDelay = 0.05F;
    float pushForce = 15.0F;
    Engine::ForceMode pushForceMode = Engine::ForceMode::VelocityChange;

protected:
    std::vector<Engine::Task<>> CollectExplosionTasks(Engine::Vector3 position) override;
    void OnExplodeHit(const ReceiverResult& located) override;

private:
    Engine::Task<> UsePullerAtPosition(Engine::Vector3 position);
    void TryPullInside(const SphereLocator& locator, const LocatorResult<Engine::Rigidbody>& located);
    Engine::FireAndForget PushAway(Engine::Vector3 position);
    void TryPushAway(const SphereLocator& locator, const LocatorResult<Engine::Rigidbody>& located) const;
};

}  // namespace Kestrova::Vortane::Game
