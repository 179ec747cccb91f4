/*
 * Registers the concrete component types of missile play with the engine in one chained
 * expression: first the locators and their testers, then missiles and launchers, then area effects
 * and the hitter. The chain works because each Add returns something that the next Add can be
 * called on.
 */
#include "game/player/missiles/missile_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/cast_locator.h"
#include "game/player/missiles/locator_testers.h"
#include "game/player/missiles/missile.h"
#include "game/player/missiles/missile_launchers.h"
#include "game/player/missiles/sphere_locator.h"

namespace Kestrova::Vortane::Game {

void AddMissileTypes(Engine::TypeRegistry& registry) {
    registry.Add<SphereLocator>()
        .Add<RayCastLocator>()
        .Add<SphereCastLocator>()
        .Add<BoxCastLocator>()
        .Add<CapsuleCastLocator>()
        .Add<CastLocatorTester>()
        .Add<StaticLocatorTester>()
        .Add<Missile>()
        .Add<DirectMissilesLauncher>()
        .Add<AnimatedMissileLauncher>()
        .Add<AnchoredMissilesLauncher>()
        .Add<ShellMissile>()
        .Add<ShellMissilesLauncher>()
        .Add<Exploder>()
        .Add<BubbleSphere>()
        .Add<Hitter>();
}

}  // namespace Kestrova::Vortane::Game
