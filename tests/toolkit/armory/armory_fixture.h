/*
 * Sets up the scene that the armory tests share: it registers the component types, writes weapon
 * and projectile templates to a temporary folder and opens that folder as content. Tests then make
 * weapons from the templates by path, shoot, and step the frames themselves. A shot passes through
 * the parts wired into the weapon: provider, spawner, launcher, hit reactor, stop reactor and
 * utilizer. The stop reactor is a recording one, so tests can see how each flight ended. Files
 * must be on disk before the content opens, and the types must be registered before a template is
 * loaded.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/inject/container.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tweens.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/armory/armory_types.h"
#include "toolkit/armory/collision_projectiles.h"
#include "toolkit/armory/range_casting_projectile.h"
#include "toolkit/armory/shooting_processors.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/shooting_range.h"
#include "toolkit/locators/locator_types.h"

namespace Kestrova::Vortane::Toolkit {

using Testing::Struck;

/// Counts the stops that reach its weapon's stop chain, and hands each projectile on.
class CountingStopReactor final : public ProjectileStopReactor<Engine::Transform> {
public:
    // Names the base type, so that the registry knows this component as a stop reactor of the
    // weapon's kind.
    static void Describe(Engine::TypeBuilder<CountingStopReactor>& type) {
        type.Base<ProjectileStopReactor<Engine::Transform>>();
    }

    /// The name of what stopped each projectile, or "" for a launch that ended without a stop.
    std::vector<std::string> stops;

protected:
    Engine::Task<Engine::Ref<NonTypedProjectile>> ReactOnStop(
        Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> result) override {
        // An empty result still adds an entry, so the length of the list tells how often the chain
        // ran and not only how often something was struck.
        stops.push_back(result ? result->result->GetObject().GetName() : "");
        // The task is complete already, and passing the projectile on is what lets the utilizer
        // dispose of it.
        return Engine::FromResult(std::move(projectile));
    }
};

/// A small range in real physics, 60 frames a second: a weapon at the origin that shoots along +z with a
/// range-casting bolt (10 m in 1 s, piercing), an imp of two spheres 3 m ahead and a wall 6 m ahead. The weapon's
/// parts are wired in a template, as designers wire them.
class ArmoryTest : public Testing::ShootingRange {
protected:
    // The content member is built before this body runs, with types that still lack the ones added
    // here. That works because templates are loaded from the test bodies, after this constructor.
    ArmoryTest() {
        AddArmoryTypes(types);
        AddLocatorTypes(types);
        Engine::AddPhysicsTypes(types);
        types.Add<CountingStopReactor>();
        container.Start();
        app.Frames();
    }

    // Each call makes a new weapon that belongs to the world; a test that makes several destroys
    // each before the next, or they would pile up in the scene.
    ConstructedWeapon& MakeWeapon(std::string_view path = "Weapons/Piercer") {
        return *Engine::Resources::LoadTemplate<ConstructedWeapon>(path)
                    .Instantiate()
                    .GetObject()
                    .GetComponent<ConstructedWeapon>();
    }
    /// The projectiles that exist, active or not.
    std::vector<RangeCastingProjectile*> Bolts() const {
        // Inactive ones count because the utilizer hides a projectile first and destroys it later.
        return app.world.FindComponents<RangeCastingProjectile>(true);
    }

    /// The templates, written before the content opens.
    bool WriteTemplates() const {
        // Two searches travel with the bolt: "#hits" sees the Enemy layer and "#stops" the Wall
        // layer. As the bolt is piercing, an enemy is hit without ending the flight and a wall
        // ends it. Names after # refer to an id in the same template.
        Engine::WriteFile(folder / "Projectiles/Bolt.json", R"({"name": "Bolt", "id": "bolt", "components": [
            {"type": "RangeCastingProjectile", "hitLocator": "#hits", "stopLocator": "#stops", "isPiercing": true},
            {"type": "SphereLocator", "id": "hits", "locationAnchor": "#bolt", "expandRadius": 0.3,
             "expandDuration": 0, "locationMask": ["Enemy"]},
            {"type": "SphereLocator", "id": "stops", "locationAnchor": "#bolt", "expandRadius": 0.3,
             "expandDuration": 0, "locationMask": ["Wall"]}]})");
        // Inherits both searches and changes one flag, so a slug ends its flight at the first
        // enemy.
        Engine::WriteFile(folder / "Projectiles/Slug.json", R"({"extends": "Projectiles/Bolt", "name": "Slug",
            "components": [{"type": "RangeCastingProjectile", "isPiercing": false}]})");
        // 10 m in 1 s is about 0.17 m a frame. The utilizer's delay of 0.5 s is why tests wait 0.6
        // s before they expect a projectile to be gone. The launch anchor is the weapon's own
        // object, so moving the weapon moves the muzzle.
        Engine::WriteFile(folder / "Weapons/Piercer.json", R"({"name": "Piercer", "id": "piercer", "components": [
            {"type": "ConstructedWeapon", "id": "weapon", "weaponId": "PW_Piercer",
             "projectilesProvider": "#provider", "projectilesSpawner": "#spawner",
             "projectileLauncher": "#launcher", "projectileHitReactor": "#damage",
             "projectileStopReactor": "#stops", "projectilesUtilizer": "#utilizer"},
            {"type": "PrefabInstanceProjectileProvider", "id": "provider", "projectilePrefab": "Projectiles/Bolt"},
            {"type": "AnchoredProjectileSpawner", "id": "spawner"},
            {"type": "DirectProjectileLauncher", "id": "launcher", "launchAnchor": "#piercer",
             "movementDistance": 10, "movementDuration": 1},
            {"type": "DamageDealingHitReactor", "id": "damage",
             "directHitSetup": {"initialDamage": 25, "initialAttackModifiers": ["Base"]}},
            {"type": "CountingStopReactor", "id": "stops"},
            {"type": "FullDestroyProjectileUtilizer", "id": "utilizer", "delay": 0.5},
            {"type": "InstantWeaponReloader", "id": "reloader"},
            {"type": "InstantShootingProcessor", "weapon": "#weapon", "reloader": "#reloader"}]})");
        // Kinematic and without gravity, so it hangs still until something sets it moving. Tests
        // overwrite `hitsToStop` on the instance where they need another count.
        Engine::WriteFile(folder / "Projectiles/Pellet.json", R"({"name": "Pellet", "components": [
            {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
            {"type": "SphereCollider", "radius": 0.2},
            {"type": "AttackReceiverCollisionSource", "id": "targets", "filterMask": ["Enemy"]},
            {"type": "HitsCountingCollisionProjectile", "targetCollisionSource": "#targets", "hitsToStop": 1}]})");
        // VelocityChange ignores mass, so a force of 10 gives 10 m/s. The delay of 1 s is how long
        // a launch lasts, about 60 frames. This weapon has no reloader or shooting processor;
        // tests call it directly.
        Engine::WriteFile(folder / "Weapons/Thrower.json", R"({"name": "Thrower", "id": "thrower", "components": [
            {"type": "ConstructedWeapon", "weaponId": "PW_Thrower", "projectilesProvider": "#provider",
             "projectilesSpawner": "#spawner", "projectileLauncher": "#launcher", "projectileHitReactor": "#damage",
             "projectileStopReactor": "#stops", "projectilesUtilizer": "#utilizer"},
            {"type": "PrefabInstanceProjectileProvider", "id": "provider", "projectilePrefab": "Projectiles/Pellet"},
            {"type": "AnchoredProjectileSpawner", "id": "spawner"},
            {"type": "RigidProjectileLauncher", "id": "launcher", "launchAnchor": "#thrower", "force": 10,
             "forceMode": "VelocityChange", "delay": 1},
            {"type": "DamageDealingHitReactor", "id": "damage", "directHitSetup": {"initialDamage": 10}},
            {"type": "CountingStopReactor", "id": "stops"},
            {"type": "FullDestroyProjectileUtilizer", "id": "utilizer", "delay": 0.5}]})");
        return true;
    }

    // The result carries no information: it lets the writing run as a member initialiser, ahead of
    // the content below. Swapping the two members would open the folder while it is still empty.
    const bool written = WriteTemplates();
    const Engine::Content content{folder.Get(), types};
};

}  // namespace Kestrova::Vortane::Toolkit
