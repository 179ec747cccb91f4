#pragma once

#include <string>

#include "engine/assets/template.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile_launchers.h"
#include "game/player/weapons/cooldown_weapon.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

class CharacterHandsView;

/// The thunder weapon: one attack sends a group of missiles on an anchored launcher from the hands' cast anchor
/// toward the tapped point; every receiver a missile meets takes the direct-hit attack, and every missile that stops
/// makes an explosion of its own. Its hits and the ends of its explosions raise no event.
class ThunderMissiles final : public CooldownWeapon, public WeaponEventLists {
public:
    static void Describe(Engine::TypeBuilder<ThunderMissiles>& type) {
        type.Base<CooldownWeapon>()
            .Field("weaponId", &ThunderMissiles::id)
            .Field("missilesLauncherPrefab", &ThunderMissiles::missilesLauncherPrefab)
            .Field("exploderPrefab", &ThunderMissiles::exploderPrefab)
            .Field("directHitSetup", &ThunderMissiles::directHitSetup)
            .Field("blastHitSetup", &ThunderMissiles::blastHitSetup);
    }

    std::string Id() const override { return id; }

    /// One attack toward a world point; the launcher goes a frame after its shot has ended.
    Engine::Task<> PerformHandsDirectionAttack(Engine::Vector3 directionPoint, const CharacterHandsView& handsView);

    std::string id = "ThunderMissiles";
    Engine::Template<AnchoredMissilesLauncher> missilesLauncherPrefab;
    /// Needed: every stop explodes. An empty one is refused when a missile stops, with the weapon named.
    Engine::Template<AoeEffect> exploderPrefab;
    Toolkit::AttackSetup directHitSetup;
    Toolkit::AttackSetup blastHitSetup;

private:
    void OnShootHit(const ReceiverResult& located) override;
    void OnShootStop(const TransformResult& located) override;
    Engine::FireAndForget Explode(Engine::Vector3 position);
    void OnExplodeHit(const ReceiverResult& located) override;
};

}  // namespace Kestrova::Vortane::Game
