/*
 * Builds the stage on which missiles, blasts and weapons are tried. The templates are written to
 * the test's folder and the content is opened over it while the members are initialised; the
 * constructor's body then registers the types, starts the container and runs a first frame. A test
 * places its targets, instantiates a launcher by its path and reads the clock and the active
 * effects. Templates are loaded when asked for, so a derived fixture or a test can still add a
 * file, or replace one before its first load.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/particles/particle_types.h"
#include "engine/particles/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/common/common_types.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/player/player_types.h"
#include "game/player/weapons/weapon_types.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/damage/shooting_range.h"

namespace Kestrova::Vortane::Game {

using Toolkit::Testing::Struck;

/// A small range in real physics at 60 frames a second, looking along +z from the origin, with the object pool,
/// tweens, particles and a signal bus. Its templates are written as designers write them: a pooled puff, a direct
/// launcher flying 10 m in 1 s whose missile searches 0.5 m about itself (Enemy and Wall), a piercing one, an
/// anchored group of three missiles 1.5 m apart across the flight, a blast of radius 2 spreading in 0.5 s that the
/// walls stop, and the weapons over them.
class RangeTest : public Toolkit::Testing::ShootingRange {
protected:
    RangeTest() {
        Engine::AddPhysicsTypes(types);
        Engine::AddParticleTypes(types);
        Toolkit::AddDamageTypes(types);
        AddCommonTypes(types);
        AddPlayerTypes(types);
        AddEffectTypes(types);
        AddMissileTypes(types);
        AddWeaponTypes(types);
        Engine::Particles::Attach(app.loop);
        container.Bind<Engine::SignalBus>();
        container.Start();
        app.Frames();
    }

    /// A ball of radius 0.5 on the default layer whose near surface is `distance` ahead.
    Engine::Object& BallAt(float distance, std::string name) {
        Engine::Object& ball = Engine::CreateObject(std::move(name));
        // The centre lies one radius beyond the near surface: a distance of 3 puts it at z = 3.5.
        // The 0.5 must match the radius that a new SphereCollider has, as none is set here.
        ball.GetTransform().SetPosition({0.0F, 0.0F, distance + 0.5F});
        ball.AddComponent<Engine::SphereCollider>();
        return ball;
    }
    // Each call makes a new instance of the template and returns its T, so one test can have two
    // launchers of the same path at different positions.
    template <class T>
    T& Make(std::string_view path, Engine::Vector3 position = Engine::Vector3(0.0F)) {
        return Engine::Resources::LoadTemplate<T>(path).Instantiate({.position = position});
    }
    Engine::Template<DespawnParticles> Puff() const {
        return Engine::Resources::LoadTemplate<DespawnParticles>("Fx/Puff");
    }
    /// Pooled effects out now: the idle ones wait inactive.
    std::size_t PuffsOut() const { return app.world.FindComponents<DespawnParticles>(false).size(); }

    // In seconds; tests use differences of it, such as 1.0 for a full flight of the direct
    // launcher.
    double Now() { return app.GetClock().GetTime(); }

    bool WriteTemplates() const {
        Engine::WriteFile(folder / "Fx/Puff.json", R"({"name": "Puff", "components": [
            {"type": "ParticleSystem", "duration": 0.1, "looping": false, "rateOverTime": 0, "startLifetime": 0.2,
             "bursts": [{"time": 0, "count": 3}]},
            {"type": "DespawnParticles"}]})");
        // The missile waits inactive until a launch. The search mask holds Wall beside Enemy
        // because the missile can stop only on what its locator finds; with Enemy alone, a
        // piercing missile would fly through walls.
        Engine::WriteFile(folder / "Missiles/Direct.json", R"({"name": "Direct", "components": [
            {"type": "DirectMissilesLauncher", "missile": "#missile", "movementDistance": 10, "movementDuration": 1}],
          "children": [{"name": "Missile", "id": "missile", "active": false, "components": [
            {"type": "Missile", "locator": "#search", "stoppingLayers": ["Wall"], "hitFx": "Fx/Puff"},
            {"type": "Game::SphereLocator", "id": "search", "anchor": "#missile", "radius": 0.5,
             "expandDuration": 0.05, "targetMask": ["Enemy", "Wall"]}]}]})");
        // The child and its component are matched with those of Direct by name and type, so the
        // locator, layers and effect are kept and one setting changes.
        Engine::WriteFile(folder / "Missiles/Piercing.json", R"({"extends": "Missiles/Direct", "name": "Piercing",
          "children": [{"name": "Missile", "components": [{"type": "Missile", "isPiercing": true}]}]})");
        // The missiles are children of the pivot, so moving that one transform carries all three
        // and keeps their spacing.
        Engine::WriteFile(folder / "Missiles/Group.json", R"({"name": "Group", "components": [
            {"type": "AnchoredMissilesLauncher", "missiles": ["#left", "#middle", "#right"], "movementPivot": "#pivot",
             "movementDistance": 10, "movementDuration": 1}],
          "children": [{"name": "Pivot", "id": "pivot", "children": [
            {"extends": "Missiles/Bolt", "name": "Left", "id": "left", "position": [-1.5, 0, 0]},
            {"extends": "Missiles/Bolt", "name": "Middle", "id": "middle"},
            {"extends": "Missiles/Bolt", "name": "Right", "id": "right", "position": [1.5, 0, 0]}]}]})");
        // Searches of radius 0.4 on paths 1.5 m apart leave 0.7 m between them, so neighbours in
        // the group do not search the same space. No hit effect is set.
        Engine::WriteFile(folder / "Missiles/Bolt.json", R"({"name": "Bolt", "id": "bolt", "active": false,
          "components": [
            {"type": "Missile", "locator": "#search", "stoppingLayers": ["Wall"]},
            {"type": "Game::SphereLocator", "id": "search", "anchor": "#bolt", "radius": 0.4, "expandDuration": 0.05,
             "targetMask": ["Enemy", "Wall"]}]})");
        // The explosion and its hits use the same puff, so PuffsOut counts both kinds together.
        Engine::WriteFile(folder / "Blasts/Blast.json", R"({"name": "Blast", "id": "blast", "components": [
            {"type": "Exploder", "locator": "#reach", "stoppingLayers": ["Wall"], "explosionFx": "Fx/Puff",
             "hitFx": "Fx/Puff"},
            {"type": "Game::SphereLocator", "id": "reach", "anchor": "#blast", "radius": 2, "expandDuration": 0.5,
             "targetMask": ["Enemy", "Wall"]}]})");
        // Direct hit and blast deal different damage, 25 and 10, so the amount of a blow tells
        // which of them dealt it.
        Engine::WriteFile(folder / "Weapons/Fire.json", R"({"name": "Fire", "components": [
            {"type": "BaseExplodingMissileWeapon", "weaponId": "PW_Fire", "cooldownDuration": 0.5,
             "missilePrefab": "Missiles/Direct", "exploderPrefab": "Blasts/Blast",
             "directHitSetup": {"initialDamage": 25, "initialAttackModifiers": ["Burning"]},
             "blastHitSetup": {"initialDamage": 10, "initialAttackModifiers": ["Explosion"]}}]})");
        Engine::WriteFile(folder / "Weapons/Thunder.json", R"({"name": "Thunder", "components": [
            {"type": "ThunderMissiles", "weaponId": "PW_Thunder", "missilesLauncherPrefab": "Missiles/Group",
             "exploderPrefab": "Blasts/Blast", "directHitSetup": {"initialDamage": 15},
             "blastHitSetup": {"initialDamage": 5}}]})");
        return true;
    }

    Engine::Pool pool;
    // Members are initialised in the order of their declaration, so this must stay above `content`
    // for the files to exist when it opens the folder. The bool carries no news; it lets the
    // writing run as an initialiser.
    const bool written = WriteTemplates();
    const Engine::Content content{folder.Get(), types};
};

}  // namespace Kestrova::Vortane::Game
