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
#include "toolkit/locators/locator_types.h"

namespace Kestrova::Vortane::Toolkit {

/// Writes down the blows that reach it.
class Struck final : public Engine::Component, public IAffectTarget {
public:
    std::vector<InitialAttack> blows;
    Engine::Event<bool> availability;

    Engine::Event<bool>& OnAvailabilityChanged() override { return availability; }
    bool IsActiveTarget() const override { return true; }
    void InitialAffectWith(const InitialAttack& attack) override { blows.push_back(attack); }
    void SingleAffectWith(AttackTick /*tick*/) override {}
    void AffectWith(AttackTick /*tick*/, IAffectResolver& /*resolver*/) override {}
};

/// Counts the stops that reach its weapon's stop chain, and hands each projectile on.
class CountingStopReactor final : public ProjectileStopReactor<Engine::Transform> {
public:
    static void Describe(Engine::TypeBuilder<CountingStopReactor>& type) {
        type.Base<ProjectileStopReactor<Engine::Transform>>();
    }

    /// The name of what stopped each projectile, or "" for a launch that ended without a stop.
    std::vector<std::string> stops;

protected:
    Engine::Task<Engine::Ref<NonTypedProjectile>> ReactOnStop(
        Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> result) override {
        stops.push_back(result ? result->result->GetObject().GetName() : "");
        return Engine::FromResult(std::move(projectile));
    }
};

/// A small range in real physics, 60 frames a second: a weapon at the origin that shoots along +z with a
/// range-casting bolt (10 m in 1 s, piercing), an imp of two spheres 3 m ahead and a wall 6 m ahead. The weapon's
/// parts are wired in a template, as designers wire them.
class ArmoryTest : public ::testing::Test {
protected:
    ArmoryTest() {
        AddArmoryTypes(types);
        AddLocatorTypes(types);
        Engine::AddPhysicsTypes(types);
        types.Add<CountingStopReactor>();
        tweens.Attach(app.loop);
        app.world.SetDefaultInjector([this](Engine::Object& object) { container.Inject(object); });
        container.Start();
        app.Frames();
    }

    /// An imp of a body and a head, each a sphere of radius 0.5, whose near surface is `distance` ahead.
    Struck& ImpAhead(float distance) {
        Engine::Object& imp = Engine::CreateObject("Imp");
        imp.SetLayer(enemyLayer);
        imp.GetTransform().SetPosition({0.0F, 0.0F, distance + 0.5F});
        imp.AddComponent<Engine::SphereCollider>();
        Struck& struck = imp.AddComponent<Struck>();
        imp.AddComponent<AttackReceiver>();
        Engine::Object& head = Engine::CreateObject("Head", &imp);
        head.SetLayer(enemyLayer);
        head.GetTransform().SetLocalPosition({0.0F, 0.6F, 0.0F});
        head.AddComponent<Engine::SphereCollider>();
        return struck;
    }
    /// A wall whose face is `distance` ahead.
    Engine::Object& WallAhead(float distance) {
        Engine::Object& wall = Engine::CreateObject("Wall");
        wall.SetLayer(wallLayer);
        wall.GetTransform().SetPosition({0.0F, 0.0F, distance + 0.5F});
        wall.AddComponent<Engine::BoxCollider>().SetSize({4.0F, 4.0F, 1.0F});
        return wall;
    }

    ConstructedWeapon& MakeWeapon(std::string_view path = "Weapons/Piercer") {
        return *Engine::Resources::LoadTemplate<ConstructedWeapon>(path)
                    .Instantiate()
                    .GetObject()
                    .GetComponent<ConstructedWeapon>();
    }
    /// The projectiles that exist, active or not.
    std::vector<RangeCastingProjectile*> Bolts() const {
        return app.world.FindComponents<RangeCastingProjectile>(true);
    }

    /// Runs frames until the task completes, or a limit; gives the frames that ran.
    template <class Result>
    int RunUntilDone(const Engine::Task<Result>& task, int limit = 600) {
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            app.Frames();
            ++frames;
        }
        return frames;
    }

    /// The templates, written before the content opens.
    bool WriteTemplates() const {
        Engine::WriteFile(folder / "Projectiles/Bolt.json", R"({"name": "Bolt", "id": "bolt", "components": [
            {"type": "RangeCastingProjectile", "hitLocator": "#hits", "stopLocator": "#stops", "isPiercing": true},
            {"type": "SphereLocator", "id": "hits", "locationAnchor": "#bolt", "expandRadius": 0.3,
             "expandDuration": 0, "locationMask": ["Enemy"]},
            {"type": "SphereLocator", "id": "stops", "locationAnchor": "#bolt", "expandRadius": 0.3,
             "expandDuration": 0, "locationMask": ["Wall"]}]})");
        Engine::WriteFile(folder / "Projectiles/Slug.json", R"({"extends": "Projectiles/Bolt", "name": "Slug",
            "components": [{"type": "RangeCastingProjectile", "isPiercing": false}]})");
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
        Engine::WriteFile(folder / "Projectiles/Pellet.json", R"({"name": "Pellet", "components": [
            {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
            {"type": "SphereCollider", "radius": 0.2},
            {"type": "AttackReceiverCollisionSource", "id": "targets", "filterMask": ["Enemy"]},
            {"type": "HitsCountingCollisionProjectile", "targetCollisionSource": "#targets", "hitsToStop": 1}]})");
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

    static constexpr int enemyLayer = 1;
    static constexpr int wallLayer = 2;

    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    const Engine::Layers layers{{"Default", "Enemy", "Wall"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::Tweens tweens{app.GetClock()};
    Engine::Container container;
    const bool written = WriteTemplates();
    const Engine::Content content{folder.Get(), types};
};

}  // namespace Kestrova::Vortane::Toolkit
