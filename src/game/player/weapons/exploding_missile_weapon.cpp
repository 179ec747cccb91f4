/*
 * Turns a hands attack into a shot whose callbacks do the rest: a receiver that is met takes an
 * attack, and a stop starts an explosion that runs detached from the shot. The explosion is a list
 * of tasks run together, which the pulling variant extends with a search for rigid bodies around
 * the same point. Each locator is held by a ShotLease in its coroutine's frame, so it leaves the
 * scene when that coroutine ends.
 */
#include "game/player/weapons/exploding_missile_weapon.h"

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/player/weapons/shot_lease.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

namespace {

/// The force of a pull or a push: `strength` at the locator's radius, falling with the square of the distance, along
/// `towards` (zero when shorter than 1e-5).
Vector3 RadialForce(Vector3 towards, float radius, float strength) {
    // With radius 2 and strength 10, a body at distance 1 gets a share of 0.25 and a force of 2.5,
    // while one at distance 2 gets the full 10.
    const float distance = glm::length(towards);
    const float share = (distance / radius) * (distance / radius);
    return Engine::Normalize(towards) * (strength * share);
}

}  // namespace

Task<> ExplodingMissileWeapon::PerformHandsDirectionAttack(Vector3 directionPoint,
                                                           const CharacterHandsView& handsView) {
    attackUsed.Raise();
    OnAttackUse();
    co_await ShootFromHands(missilePrefab, directionPoint, handsView);
}

void ExplodingMissileWeapon::OnShootHit(const ReceiverResult& located) {
    attackHit.Raise();
    located.result->TryReceiveAttack(directHitSetup.CreateAttack(located.position, -located.normal));
}

void ExplodingMissileWeapon::OnShootStop(const TransformResult& located) {
    // Without an exploder nothing of the explosion runs: explosionStart stays silent, and a
    // PullingMissileWeapon does not pull either.
    if (exploderPrefab) {
        Explode(located.position);
    }
}

Engine::FireAndForget ExplodingMissileWeapon::Explode(Vector3 position) {
    explosionStart.Raise();
    co_await Engine::WhenAll(CollectExplosionTasks(position));
}

std::vector<Task<>> ExplodingMissileWeapon::CollectExplosionTasks(Vector3 position) {
    std::vector<Task<>> tasks;
    tasks.push_back(UseExploderAtPosition(position));
    return tasks;
}

Task<> ExplodingMissileWeapon::UseExploderAtPosition(Vector3 position) {
    return ExplodeAt(exploderPrefab, position);
}

// Raised from the end hook rather than from OnExplodeHit, so a blast that reaches five receivers
// raises nothing for each of them.
void ExplodingMissileWeapon::OnExplodeEnd() {
    explosionHit.Raise();
}

void ExplodingMissileWeapon::OnExplodeHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(blastHitSetup.CreateAttack(located.position, -located.normal));
}

std::vector<Task<>> PullingMissileWeapon::CollectExplosionTasks(Vector3 position) {
    std::vector<Task<>> tasks = ExplodingMissileWeapon::CollectExplosionTasks(position);
    tasks.push_back(UsePullerAtPosition(position));
    return tasks;
}

Task<> PullingMissileWeapon::UsePullerAtPosition(Vector3 position) {
    SphereLocator& locator =
        bodiesLocatorPrefab.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    const Ref<SphereLocator> puller(&locator);
    // Taken before the first wait, so a coroutine cut off at a later wait still destroys its
    // locator.
    const ShotLease lease(locator);
    const Ref<PullingMissileWeapon> self(this);
    co_await Engine::Seconds(0.0);
    co_await puller->LocateAllWithinSphere<Engine::Rigidbody>(
        [self, puller](const LocatorResult<Engine::Rigidbody>& located) {
            // The weapon or the locator may be gone by the time a body is reported, so both are
            // checked.
            if (self && puller) {
                self->TryPullInside(*puller, located);
            }
        });
    co_await Engine::Seconds(0.0);
}

void PullingMissileWeapon::TryPullInside(const SphereLocator& locator,
                                         const LocatorResult<Engine::Rigidbody>& located) {
    if (!located.result || located.result->IsKinematic()) {
        return;
    }
    // The vector runs from the body to the locator's centre; TryPushAway subtracts the other way
    // round to drive bodies out.
    located.result->AddForceAtPosition(
        RadialForce(locator.GetTransform().GetPosition() - located.position, locator.Radius(), pullingForce),
        located.position, pullingForceMode);
    if (shouldPush) {
        PushAway(locator.GetTransform().GetPosition());
    }
}

// Takes the position by value, as the pull's locator may be destroyed during pushDelay. It brings
// a locator of its own, and the pull does not wait for it.
Engine::FireAndForget PullingMissileWeapon::PushAway(Vector3 position) {
    SphereLocator& locator =
        bodiesLocatorPrefab.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    const Ref<SphereLocator> pusher(&locator);
    const ShotLease lease(locator);
    const Ref<PullingMissileWeapon> self(this);
    co_await Engine::Seconds(pushDelay);
    if (!pusher) {
        co_return;
    }
    co_await pusher->LocateAllWithinSphere<Engine::Rigidbody>(
        [self, pusher](const LocatorResult<Engine::Rigidbody>& located) {
            if (self && pusher) {
                self->TryPushAway(*pusher, located);
            }
        });
    co_await Engine::Seconds(0.0);
}

void PullingMissileWeapon::TryPushAway(const SphereLocator& locator,
                                       const LocatorResult<Engine::Rigidbody>& located) const {
    if (!located.result || located.result->IsKinematic()) {
        return;
    }
    located.result->AddForceAtPosition(
        RadialForce(located.position - locator.GetTransform().GetPosition(), locator.Radius(), pushForce),
        located.position, pushForceMode);
}

// Only the blast is turned round: direct hits still go through the base OnShootHit with the
// reversed normal.
void PullingMissileWeapon::OnExplodeHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(blastHitSetup.CreateAttack(located.position, located.normal));
}

}  // namespace Kestrova::Vortane::Game
