#include "game/player/weapons/weapon_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Vortane::Game {

void AddWeaponTypes(Engine::TypeRegistry& registry) {
    registry.Add<BaseExplodingMissileWeapon>().Add<PullingMissileWeapon>().Add<ThunderMissiles>();
}

}  // namespace Kestrova::Vortane::Game
