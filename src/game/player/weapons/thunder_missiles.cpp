/*
 * The attack awaits its shot while the overridden handlers turn a hit into a direct attack and a
 * stop into a detached explosion, whose blast comes back through OnExplodeHit.
 */
#include "game/player/weapons/thunder_missiles.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

Task<> ThunderMissiles::PerformHandsDirectionAttack(Vector3 directionPoint, const CharacterHandsView& handsView) {
    attackUsed.Raise();
    co_await ShootFromHands(missilesLauncherPrefab.As<MissilesLauncher>(), directionPoint, handsView);
}

void ThunderMissiles::OnShootHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(directHitSetup.CreateAttack(located.position, -located.normal));
}

void ThunderMissiles::OnShootStop(const TransformResult& located) {
    Explode(located.position);
}

Engine::FireAndForget ThunderMissiles::Explode(Vector3 position) {
    // Raised before the prefab check, so listeners hear of a stop even when the empty exploder is
    // then refused. ExplodingMissileWeapon instead takes an empty prefab as no explosion and
    // raises nothing.
    explosionStart.Raise();
    if (!exploderPrefab) {
        throw Engine::Error(Engine::Format(
            "The thunder missiles on '{0}' have no exploderPrefab, so a stopped missile cannot explode: set one.",
            Toolkit::GetScenePath(GetObject())));
    }
    co_await ExplodeAt(exploderPrefab, position);
}

void ThunderMissiles::OnExplodeHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(blastHitSetup.CreateAttack(located.position, -located.normal));
}

}  // namespace Kestrova::Vortane::Game
