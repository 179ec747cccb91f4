/*
 * Places a summoned dragon by an enemy, grows it, runs its attack and shrinks it away. A spawner
 * must be bound to an enemy first; it then picks a position and passes it to Summon, which creates
 * the dragon and starts its growth. Attack waits for the animator's attack point, calls the
 * death's breath and starts the countdown to the departure callback, usually one made by
 * ShrinkAway. The free functions supply the aim and the flames that the dragon deaths use.
 */
#include "game/enemies/deaths/dragon_view.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/deaths/shared_countdown.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void DragonAnimator::Describe(Engine::TypeBuilder<DragonAnimator>& type) {
    // Registered by name so that the clips can call it; Attack completes only through this event.
    type.Base<Toolkit::AnimatorController>().Method("OnAttackPointReached", &DragonAnimator::OnAttackPointReached);
}

void DragonView::Describe(Engine::TypeBuilder<DragonView>& type) {
    type.Field("animator", &DragonView::animator)
        .Field("AttackAnchors", &DragonView::attackAnchors)
        .Field("attackEventNames", &DragonView::attackEventNames)
        .Field("attackAnimationSpeed", &DragonView::attackAnimationSpeed)
        .Field("disappearDuration", &DragonView::disappearDuration)
        .Field("onAttackPointReached", &DragonView::onAttackPointReached);
}

// A dragon without an animator gets no listener and no error here; Attack reports the lack.
void DragonView::Created() {
    // Permanent, so that the template's own calls (the roar) come before the breath of the same attack point.
    if (DragonAnimator* relay = animator.Get()) {
        relay->AttackPointEvent.AddListener(this, [this] { onAttackPointReached.Invoke(); });
    }
}

// Each state in `attackEventNames` has to reach the attack point, or the wait below does not end
// and the death stays with it. If the point comes 2 seconds in, `fireCallback` runs and the task
// completes at 2, and with the default `disappearDuration` the departure follows at 3.
Task<> DragonView::Attack(std::function<void()> fireCallback, std::function<void()> disappearCallback) {
    DragonAnimator& relay = Required(animator, *this, "animator");
    relay.PlayRandom(attackEventNames);
    if (Engine::Animator* playing = relay.GetAnimatorComponent()) {
        playing->SetSpeed(attackAnimationSpeed);
    }
    co_await relay.AttackPointEvent.Await();
    if (fireCallback) {
        fireCallback();
    }
    FireAsync(disappearDuration, std::move(disappearCallback));
}

void DragonView::FireAsync(float delay, std::function<void()> callback) {
    // The check inside matters because calling an empty std::function throws.
    disappearRoutine = CountDownTimed(*this, delay, [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}

void DragonSpawner::Initialize(EnemyCharacterView& enemy) {
    characterView = &enemy;
}

EnemyCharacterView& DragonSpawner::Enemy() const {
    return Required(characterView, *this, "characterView");
}

DragonView& DragonSpawner::Summon(Vector3 position, Engine::Quaternion rotation) const {
    DragonView& dragon = dragonPrefab.Instantiate({.position = position, .rotation = rotation, .inject = false});
    // Scaled to zero in the same call that creates it, so the dragon is not seen at full size
    // before it grows.
    ScaleUp(dragon);
    return dragon;
}

void DragonSpawner::ScaleUp(DragonView& dragon) const {
    Engine::Transform& body = dragon.GetTransform();
    // The tween starts from the current scale, so zero has to be set first. It ends at a uniform
    // scale of 1.
    body.SetLocalScale(Vector3(0.0F));
    SpawnPooledEffect(spawnSmoke, body.GetPosition());
    (void)Engine::Tween::Scale(body, 1.0F, scaleUpTime).SetEase(scaleUpEase);
}

void CircleDragonSpawner::Describe(Engine::TypeBuilder<CircleDragonSpawner>& type) {
    DescribeBase(type);
    type.Field("spawnDelta", &CircleDragonSpawner::spawnDelta)
        .Field("groundLayerMask", &CircleDragonSpawner::groundLayerMask)
        .Field("groundCheckRadius", &CircleDragonSpawner::groundCheckRadius);
}

Vector3 CircleDragonSpawner::FindSpawnHeight(Vector3 position) const {
    const std::optional<Engine::RaycastHit> ground = FindGroundBelow(position, groundCheckRadius, groundLayerMask);
    // Without ground in reach the enemy's own height is used, so a dragon is still placed.
    return ground ? ground->point : position;
}

// The two offsets are independent, so the spot lies in a square and not on a ring. At the defaults
// each is from 1.2 to 1.8, which puts the dragon about 1.7 to 2.5 away. A base of (10, 0, 5) with
// offsets 1.4 and 1.7 gives (11.4, 0, 6.7).
Vector3 CircleDragonSpawner::GetSpawnPositionInRadius(Vector3 base) const {
    Engine::Random& random = Toolkit::ViewRandom();
    const float u = random.Range(spawnRadius - spawnDelta, spawnRadius + spawnDelta);
    const float v = random.Range(spawnRadius - spawnDelta, spawnRadius + spawnDelta);
    return {base.x + u, base.y, base.z + v};
}

DragonView& CircleDragonSpawner::SpawnDragon() {
    const Vector3 enemy = Enemy().GetTransform().GetPosition();
    const Vector3 spawn = GetSpawnPositionInRadius(FindSpawnHeight(enemy));
    // The facing is taken from the point before it is raised, so `summonedAboveGround` does not
    // tilt the dragon down toward the enemy.
    return Summon(spawn + Engine::Vector3Up() * summonedAboveGround, Engine::LookRotation(enemy - spawn));
}

void SphereDragonSpawner::Describe(Engine::TypeBuilder<SphereDragonSpawner>& type) {
    DescribeBase(type);
}

DragonView& SphereDragonSpawner::SpawnDragon() {
    const Vector3 centre = MiddleSpinePosition(Enemy());
    const Vector3 offset = Toolkit::ViewRandom().OnUnitSphere() * spawnRadius;
    // Flipping a negative height keeps the distance at `spawnRadius`: an offset of (0.9, -1.2, 0)
    // becomes (0.9, 1.2, 0), still 1.5 long, and the dragon hovers above the middle instead of
    // below it.
    const Vector3 spawn{centre.x + offset.x, centre.y + std::abs(offset.y), centre.z + offset.z};
    return Summon(spawn, Engine::LookRotation(centre - spawn));
}

Vector3 MiddleSpinePosition(const EnemyCharacterView& enemy) {
    return Required(enemy.ragdoll->ragdollBones.middleSpine, enemy, "middle spine in its ragdoll").GetPosition();
}

Engine::Spawned<DespawnParticles> BreatheFrom(const Engine::Template<DespawnParticles>& flame,
                                              Engine::Transform& anchor, Vector3 target) {
    // A death may have no flame set; the caller gets an empty handle and can still push the body.
    if (!flame) {
        return {};
    }
    const Vector3 from = anchor.GetPosition();
    Engine::Spawned<DespawnParticles> spawned =
        Engine::Pool::Current().Spawn(flame, {.position = from, .rotation = Engine::LookRotation(target - from)});
    if (DespawnParticles* breath = spawned.Get()) {
        // Parented only after it has been aimed in world space. The aim is not renewed, so later
        // the flame turns with the anchor and not toward the target.
        breath->GetObject().SetParent(&anchor.GetObject(), true);
    }
    return spawned;
}

std::function<void()> ShrinkAway(Engine::Ref<DragonView> dragon, Engine::Template<DespawnParticles> smoke,
                                 float duration, std::function<void()> beforeRemoval) {
    // The closure owns copies of all it needs. The dragon is looked up twice, now and when the
    // shrinking ends, because it may be destroyed in between.
    return [dragon, smoke = std::move(smoke), duration, beforeRemoval = std::move(beforeRemoval)] {
        DragonView* live = dragon.Get();
        if (live == nullptr) {
            return;
        }
        Engine::Transform& body = live->GetTransform();
        SpawnPooledEffect(smoke, body.GetPosition());
        (void)Engine::Tween::Scale(body, 0.0F, duration).OnComplete([dragon, beforeRemoval] {
            // Comes before the dragon is destroyed, so that flames riding on it can still be
            // handed back.
            if (beforeRemoval) {
                beforeRemoval();
            }
            if (DragonView* still = dragon.Get()) {
                Engine::Destroy(still->GetObject());
            }
        });
    };
}

void BindDragonSpawner(const Engine::Ref<DragonSpawner>& spawner, EnemyCharacterView& enemy) {
    if (DragonSpawner* bound = spawner.Get()) {
        bound->Initialize(enemy);
    }
}

}  // namespace Kestrova::Vortane::Game
