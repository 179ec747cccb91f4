#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile_launchers.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

class CharacterHandsView;
class Point;

/// A one-shot rain of meteors on a list of targets. Each cast tilts one flight direction at random and keeps a few
/// meteors in the air at a time until all of them are spent; every meteor starts above a random target, a little
/// aside, and flies along that direction. Whatever it meets takes the direct-hit attack, and where it stops an
/// explosion deals the blast attack around it. A cast goes on by itself after the call that started it has ended.
class MeteorRain final : public Engine::Component, public WeaponEventLists {
public:
    static void Describe(Engine::TypeBuilder<MeteorRain>& type) {
        type.Field("weaponId", &MeteorRain::id)
            .Field("missilePrefab", &MeteorRain::missilePrefab)
            .Field("exploderPrefab", &MeteorRain::exploderPrefab)
            .Field("attackHeight", &MeteorRain::attackHeight)
            .Field("attackRange", &MeteorRain::attackRange)
            .Field("attackDirection", &MeteorRain::attackDirection)
            .Field("maxAttackAngle", &MeteorRain::maxAttackAngle)
            .Field("missilesPerAttack", &MeteorRain::missilesPerAttack)
            .Field("parallelMaxMissiles", &MeteorRain::parallelMaxMissiles)
            .Field("minSpawnDelay", &MeteorRain::minSpawnDelay)
            .Field("spawnDelayRandom", &MeteorRain::spawnDelayRandom)
            .Field("initialSpawnDelay", &MeteorRain::initialSpawnDelay)
            .Field("directHitSetup", &MeteorRain::directHitSetup)
            .Field("blastHitSetup", &MeteorRain::blastHitSetup);
    }

    const std::string& Id() const { return id; }

    /// Starts a cast on the targets (at least one); ends a frame after its first meteors are scheduled, long before
    /// they land. The hands are not used.
    Engine::Task<> PerformAttackOnTargets(std::vector<Engine::Ref<Engine::Transform>> targets,
                                          const CharacterHandsView* handsView);

    std::string id = "MeteorRain";
    /// One launcher per meteor.
    Engine::Template<MissilesLauncher> missilePrefab;
    /// The explosion where a meteor stops.
    Engine::Template<AoeEffect> exploderPrefab;
    /// How far back along the flight the meteors start from their targets.
    float attackHeight = 4.0F;
    /// The largest sideways distance of a meteor's start from its aim.
    float attackRange = 3.0F;
    Engine::Vector3 attackDirection{0.0F, -1.0F, 0.0F};
    /// Degrees, 0 to 90: the largest tilt of a cast's flight from `attackDirection`.
    float maxAttackAngle = 15.0F;
    std::int32_t missilesPerAttack = 6;
    /// Meteors waiting or flying at once; at least 1.
    std::int32_t parallelMaxMissiles = 3;
    /// Seconds before a meteor is launched, varied by `spawnDelayRandom` (0 to 1) of itself either way.
    float minSpawnDelay = 1.0F;
    float spawnDelayRandom = 0.2F;
    /// Factor, 0 to 1, of the wait of a cast's first meteors.
    float initialSpawnDelay = 0.2F;
    Toolkit::AttackSetup directHitSetup;
    Toolkit::AttackSetup blastHitSetup;

private:
    /// What one cast shares between its meteors.
    struct Cast {
        Engine::Vector3 direction{0.0F};
        Engine::Vector3 offset{0.0F};
        std::vector<Engine::Ref<Engine::Transform>> targets;
    };

    Engine::FireAndForget SpawnAllMissiles(std::shared_ptr<const Cast> cast, std::int32_t left,
                                           std::vector<Engine::Task<>> slots);
    /// The next meteor of a cast on a random target; an invalid task when that target has gone.
    Engine::Task<> RefillAttack(const Cast& cast);
    Engine::Task<> RunMissileAttack(Engine::Vector3 aim, Engine::Vector3 direction, float wait);
    float SpawnWait() const;
    void OnShootHit(const ReceiverResult& located);
    Engine::FireAndForget Explode(Engine::Vector3 position);
    void OnExplodeHit(const ReceiverResult& located);
};

/// The meteor rain in the hands: they glow, cast downward, and at the cast's attack point the rain falls on the
/// active enemies of the player's current point, or, with none, on the next point's, or on the next point itself,
/// or on the current one. Taps do nothing. The state completes as soon as the cast is handed over, so the arsenal
/// gives the earlier weapon back while the meteors still fall.
class MeteorRainState final : public HandsState {
public:
    static void Describe(Engine::TypeBuilder<MeteorRainState>& type) {
        type.Base<HandsState>()
            .Field("handsMaterial", &MeteorRainState::handsMaterial)
            .Field("handsGlowFX", &MeteorRainState::handsGlowFX)
            .Field("wristFX", &MeteorRainState::wristFX)
            .Field("weapon", &MeteorRainState::weapon);
    }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    /// The targets of a cast from the current point `last` and the next one: see the class.
    static std::vector<Engine::Ref<Engine::Transform>> ChooseTargets(const Point* last, const Point* next);

    std::shared_ptr<const Engine::Material> handsMaterial;
    Engine::Template<Engine::ParticleSystem> handsGlowFX;
    Engine::Template<Engine::ParticleSystem> wristFX;
    Engine::Ref<MeteorRain> weapon;

private:
    Engine::FireAndForget CastAtAttackPoint(std::uint32_t entry);

    /// Counts the entries, so that an attack point that comes after its state was left is dropped.
    std::uint32_t entries = 0;
};

}  // namespace Kestrova::Vortane::Game
