#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/pool.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/player/effects/despawn_particles.h"
#include "toolkit/animation/animator_controller.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// Relays the attack point of the dragon's clips.
class DragonAnimator final : public Toolkit::AnimatorController {
public:
    static void Describe(Engine::TypeBuilder<DragonAnimator>& type);

    void OnAttackPointReached() { AttackPointEvent.Invoke(); }

    Toolkit::EventWrapper<> AttackPointEvent;
};

/// The dragon that a death summons beside the enemy: it plays one of its attacks, breathes at the attack point and
/// is sent away a fixed time later. It only shows; it deals no damage and is no target.
class DragonView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DragonView>& type);

    /// Plays a random attack and completes at its attack point, right after `fireCallback`; `disappearCallback`
    /// runs `disappearDuration` later.
    Engine::Task<> Attack(std::function<void()> fireCallback, std::function<void()> disappearCallback);
    /// Calls `callback`, when there is one, `delay` seconds from now; it goes with the dragon.
    void FireAsync(float delay, std::function<void()> callback);

    /// Where the breath comes from, in order.
    const std::vector<Engine::Ref<Engine::Transform>>& AttackAnchors() const { return attackAnchors; }

    Engine::Ref<DragonAnimator> animator;
    std::vector<Engine::Ref<Engine::Transform>> attackAnchors;
    /// Animator states of the attacks; one is played at random.
    std::vector<std::string> attackEventNames;
    float attackAnimationSpeed = 0.15F;
    /// Seconds from the attack point to the disappear callback.
    float disappearDuration = 1.0F;
    /// Called at every attack point, before the breath.
    Engine::ListenerList onAttackPointReached;

protected:
    void Created() override;

private:
    Engine::Routine disappearRoutine;
};

/// Summons a dragon for the enemy it was given.
class IDragonSpawner {
public:
    virtual ~IDragonSpawner() = default;

    /// A new dragon, already growing out of its smoke.
    virtual DragonView& SpawnDragon() = 0;
};

/// What both ways of placing a dragon share: the template, the growth and the enemy.
class DragonSpawner : public Engine::Component, public IDragonSpawner {
public:
    template <class D>
    static void DescribeBase(Engine::TypeBuilder<D>& type) {
        type.Field("dragonPrefab", &DragonSpawner::dragonPrefab)
            .Field("spawnRadius", &DragonSpawner::spawnRadius)
            .Field("scaleUpTime", &DragonSpawner::scaleUpTime)
            .Field("scaleUpEase", &DragonSpawner::scaleUpEase)
            .Field("spawnSmoke", &DragonSpawner::spawnSmoke)
            .Field("characterView", &DragonSpawner::characterView);
    }

    void Initialize(EnemyCharacterView& enemy);
    /// From nothing to the template's size in a puff of smoke.
    void ScaleUp(DragonView& dragon) const;

    Engine::Template<DragonView> dragonPrefab;
    float spawnRadius = 1.5F;
    float scaleUpTime = 0.3F;
    Engine::Ease scaleUpEase = Engine::Ease::Linear;
    Engine::Template<DespawnParticles> spawnSmoke;
    Engine::Ref<EnemyCharacterView> characterView;

protected:
    /// The enemy; an Error naming this object when none is bound or it has gone.
    EnemyCharacterView& Enemy() const;
    DragonView& Summon(Engine::Vector3 position, Engine::Quaternion rotation) const;
};

/// Stands the dragon on the ground beside the enemy, always toward positive x and positive z of it, facing it.
class CircleDragonSpawner final : public DragonSpawner {
public:
    static void Describe(Engine::TypeBuilder<CircleDragonSpawner>& type);

    DragonView& SpawnDragon() override;
    /// The ground below `position` within `groundCheckRadius`, or the point itself.
    Engine::Vector3 FindSpawnHeight(Engine::Vector3 position) const;
    /// Both offsets drawn in [spawnRadius - spawnDelta, spawnRadius + spawnDelta] and added.
    Engine::Vector3 GetSpawnPositionInRadius(Engine::Vector3 base) const;

    float spawnDelta = 0.3F;
    Engine::LayerMask groundLayerMask;
    float groundCheckRadius = 0.2F;
};

/// Hovers the dragon on the upper half of a sphere around the enemy's middle, facing it.
class SphereDragonSpawner final : public DragonSpawner {
public:
    static void Describe(Engine::TypeBuilder<SphereDragonSpawner>& type);

    DragonView& SpawnDragon() override;
};

/// Where a breath aims: the enemy's middle spine.
Engine::Vector3 MiddleSpinePosition(const EnemyCharacterView& enemy);
/// One pooled flame at the anchor, looking at `target`, riding on the anchor from then on.
Engine::Spawned<DespawnParticles> BreatheFrom(const Engine::Template<DespawnParticles>& flame,
                                              Engine::Transform& anchor, Engine::Vector3 target);
/// The disappear callback of a summoned dragon: smoke at the dragon, then it shrinks to nothing over `duration`;
/// `beforeRemoval`, when set, runs just before its object is destroyed. It holds nothing of the death that summoned
/// the dragon, which may be gone by then; a dragon destroyed meanwhile is left alone.
std::function<void()> ShrinkAway(Engine::Ref<DragonView> dragon, Engine::Template<DespawnParticles> smoke,
                                 float duration, std::function<void()> beforeRemoval = {});
/// Binds the spawner on a dragon death's template to the death's enemy; nothing without a spawner.
void BindDragonSpawner(const Engine::Ref<DragonSpawner>& spawner, EnemyCharacterView& enemy);

}  // namespace Kestrova::Vortane::Game
