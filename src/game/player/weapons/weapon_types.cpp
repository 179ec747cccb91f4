/*
 * Registers the missile weapons, the meteor rain and the swords, along with the state types of the
 * last two, in the registry it is given, one Add for each type, chained on the previous call's
 * result.
 */
#include "game/player/weapons/weapon_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/character/player_character_view.h"
#include "game/player/weapons/cutting_swords.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/meteor_rain.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Vortane::Game {

void AddWeaponTypes(Engine::TypeRegistry& registry) {
    registry.Add<BaseExplodingMissileWeapon>().Add<PullingMissileWeapon>().Add<ThunderMissiles>();
    registry.Add<MeteorRain>().Add<MeteorRainState>();
    registry.Add<Sword>().Add<SwordSlash>().Add<CuttingSwords>().Add<KatanaState>().Add<IntegratedSwordsState>();
}

}  // namespace Kestrova::Vortane::Game
