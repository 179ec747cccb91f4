/*
 * Runs each shot as its own coroutine: create a launcher at the anchor, await its flight, wait a
 * frame, destroy it. Shots share no changing state, so several can be in flight together.
 */
#include "game/enemies/character/multiple_missile_shooter.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

void MultipleMissileShooter::Describe(Engine::TypeBuilder<MultipleMissileShooter>& type) {
    type.Field("shootingAnchors", &MultipleMissileShooter::shootingAnchors)
        .Field("missilePrefab", &MultipleMissileShooter::missilePrefab)
        .Field("directHitSetup", &MultipleMissileShooter::directHitSetup);
}

Engine::FireAndForget MultipleMissileShooter::Shoot(int missileIndex, Engine::Vector3 directionPoint) {
    // With three anchors the indices 0 to 2 pass. The size is cast to int so that a negative index
    // is compared as signed.
    if (missileIndex < 0 || missileIndex >= static_cast<int>(shootingAnchors.size())) {
        throw Engine::Error(Engine::Format("\"{0}\" has no shooting anchor {1}: it has {2}.", GetObject().GetPath(),
                                           missileIndex, shootingAnchors.size()));
    }
    const Engine::Transform& anchor = *shootingAnchors[static_cast<std::size_t>(missileIndex)];
    DirectMissilesLauncher& launcher =
        missilePrefab.Instantiate({.position = anchor.GetPosition(), .rotation = Engine::QuaternionIdentity()});
    // Held as a Ref because the launcher's object may be gone by the time the waits end; it is
    // looked up again before the destroy.
    const Engine::Ref<Engine::Object> shot = launcher.GetObject();
    // Copied into the coroutine and the callback, so a hit late in the flight does not read this
    // component.
    const Toolkit::AttackSetup setup = directHitSetup;
    co_await launcher.ShootInPointDirection(
        directionPoint,
        [setup](const ReceiverResult& hit) {
            if (Toolkit::AttackReceiver* receiver = hit.result.Get()) {
                // The negated normal points into the surface that was hit.
                receiver->TryReceiveAttack(setup.CreateAttack(hit.position, -hit.normal));
            }
        },
        {});
    co_await Engine::NextFrame();
    if (Engine::Object* done = shot.Get()) {
        Engine::Destroy(*done);
    }
}

}  // namespace Kestrova::Vortane::Game
