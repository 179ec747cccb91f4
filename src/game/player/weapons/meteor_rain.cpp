/*
 * Casts meteors along one shared random direction and drives the hands state that triggers them.
 * The state waits for the animation's attack point, picks targets and awaits a cast, which
 * schedules a first batch and leaves the rest to a detached loop that refills a fixed set of slots
 * frame by frame. Each meteor is a coroutine with its own launcher, and its stop starts a detached
 * explosion. Callbacks reach the rain through a Ref they check first, as it may be gone by then.
 */
#include "game/player/weapons/meteor_rain.h"

#include <algorithm>
#include <utility>

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "framework/utils/tools.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_trackers.h"
#include "game/player/weapons/shot_lease.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Transform;
using Engine::Vector3;

Task<> MeteorRain::PerformAttackOnTargets(std::vector<Ref<Transform>> targets,
                                          const CharacterHandsView* /*handsView*/) {
    Engine::Random& random = Toolkit::ViewRandom();
    const float tilt = random.Range(0.0F, maxAttackAngle);
    const float heading = random.Range(0.0F, 360.0F);
    auto cast = std::make_shared<Cast>();
    cast->direction = Engine::Euler({tilt, heading, 0.0F}) * Engine::Normalize(attackDirection);
    // With the defaults and a tilt of 0 the direction is (0, -1, 0) and the offset (0, 4, 0), so
    // meteors start 4 above the target; at a tilt of 15 the offset is still 4 long but only about
    // 3.86 high.
    cast->offset = -cast->direction * attackHeight;
    cast->targets = std::move(targets);

    std::int32_t left = missilesPerAttack;
    // With 6 meteors and 3 slots, the loop below fills all three and leaves 3 for later. Clamping
    // at 0 keeps a negative count from turning into a huge size.
    std::vector<Task<>> slots(static_cast<std::size_t>(std::max(parallelMaxMissiles, 0)));
    for (std::int32_t i = 0; i < parallelMaxMissiles && i < missilesPerAttack; ++i) {
        const Ref<Transform>& target = Framework::RandomElement(cast->targets, random);
        const Vector3 aim = (target ? target->GetPosition() : Vector3(0.0F)) + cast->offset;
        slots[static_cast<std::size_t>(i)] = RunMissileAttack(aim, cast->direction, SpawnWait() * initialSpawnDelay);
        --left;
    }
    attackUsed.Raise();
    SpawnAllMissiles(cast, left, std::move(slots));
    co_await Engine::Seconds(0.0);
}

Engine::FireAndForget MeteorRain::SpawnAllMissiles(std::shared_ptr<const Cast> cast, std::int32_t left,
                                                   std::vector<Task<>> slots) {
    // With no slots nothing would ever lower `left`, and the loop below would not end.
    if (slots.empty()) {
        co_return;
    }
    while (left > 0) {
        co_await Engine::Seconds(0.0);
        for (Task<>& slot : slots) {
            // A finished slot is cleared in one pass and refilled in the next, a frame later.
            // `left` drops even when RefillAttack returns an invalid task, so a vanished target
            // costs its meteor and the loop still ends.
            if (!slot.IsValid()) {
                if (left >= 1) {
                    slot = RefillAttack(*cast);
                    --left;
                }
            } else if (slot.IsCompleted()) {
                // A meteor that failed frees its slot as well, or the rain would never be spent.
                slot = Task<>();
            }
        }
    }
}

// Not a coroutine: it reads `cast` by reference at once and hands RunMissileAttack copies, which
// stay valid across its waits.
Task<> MeteorRain::RefillAttack(const Cast& cast) {
    const Ref<Transform>& target = Framework::RandomElement(cast.targets, Toolkit::ViewRandom());
    if (!target) {
        return Task<>();
    }
    return RunMissileAttack(target->GetPosition() + cast.offset, cast.direction, SpawnWait());
}

float MeteorRain::SpawnWait() const {
    // With the defaults this is 1.0 times a factor from 0.8 to 1.2; the first meteors multiply it
    // by 0.2 and wait 0.16 to 0.24 seconds.
    return minSpawnDelay * Toolkit::ViewRandom().Range(1.0F - spawnDelayRandom, 1.0F + spawnDelayRandom);
}

Task<> MeteorRain::RunMissileAttack(Vector3 aim, Vector3 direction, float wait) {
    co_await Engine::Seconds(wait);
    Engine::Random& random = Toolkit::ViewRandom();
    const float radius = random.Range(0.0F, attackRange);
    const float angle = random.Range(0.0F, 360.0F);
    // The start is shifted on the horizontal plane only: an aim of (0, 4, 0), radius 2 and angle
    // 90 give (2, 4, 0). As the radius itself is drawn evenly, starts gather near the aim rather
    // than covering the circle evenly.
    const Vector3 start = aim + Engine::AngleAxis(angle, Engine::Vector3Up()) * Vector3(0.0F, 0.0F, radius);
    MissilesLauncher& launcher =
        missilePrefab.Instantiate({.position = start, .rotation = Engine::QuaternionIdentity()});
    const ShotLease lease(launcher);
    const Ref<MeteorRain> self(this);
    co_await launcher.ShootInPointDirection(
        start + direction,
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnShootHit(located);
            }
        },
        [self](const TransformResult& located) {
            if (self) {
                self->Explode(located.position);
            }
        });
    co_await Engine::Seconds(0.0);
}

void MeteorRain::OnShootHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(directHitSetup.CreateAttack(located.position, -located.normal));
}

Engine::FireAndForget MeteorRain::Explode(Vector3 position) {
    // Raised before the prefab is checked, so listeners hear of the stop even when no explosion
    // follows.
    explosionStart.Raise();
    if (!exploderPrefab) {
        co_return;
    }
    AoeEffect& exploder = exploderPrefab.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    const Ref<AoeEffect> blast(&exploder);
    const ShotLease lease(exploder);
    const Ref<MeteorRain> self(this);
    co_await Engine::Seconds(0.0);
    co_await blast->StartEffect(
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnExplodeHit(located);
            }
        },
        {});
    co_await Engine::Seconds(0.0);
}

void MeteorRain::OnExplodeHit(const ReceiverResult& located) {
    located.result->TryReceiveAttack(blastHitSetup.CreateAttack(located.position, -located.normal));
}

namespace {

/// The transforms of the active enemies of the point's enemies, in their order; none without a controller.
std::vector<Ref<Transform>> ActiveEnemiesOf(const Point& point) {
    std::vector<Ref<Transform>> found;
    const EnemiesController* controller = point.GetObject().GetComponentInChildren<EnemiesController>();
    if (controller == nullptr) {
        return found;
    }
    for (const Ref<EnemyCharacterView>& enemy : controller->PointEnemies()) {
        if (const EnemyCharacterView* alive = enemy.Get(); alive != nullptr && alive->Status == EnemyStatus::IsActive) {
            found.emplace_back(alive->GetTransform());
        }
    }
    return found;
}

}  // namespace

// The list is empty only when both points are null. PerformAttackOnTargets needs at least one
// target, which CastAtAttackPoint ensures by giving up without a current point.
std::vector<Ref<Transform>> MeteorRainState::ChooseTargets(const Point* last, const Point* next) {
    std::vector<Ref<Transform>> targets;
    if (last != nullptr) {
        targets = ActiveEnemiesOf(*last);
    }
    if (!targets.empty()) {
        return targets;
    }
    if (next != nullptr) {
        targets = ActiveEnemiesOf(*next);
        if (targets.empty()) {
            targets.emplace_back(next->GetTransform());
        }
    } else if (last != nullptr) {
        targets.emplace_back(last->GetTransform());
    }
    return targets;
}

Task<> MeteorRainState::Enter() {
    SetCompleted(false);
    co_await HandsState::Enter();
    ++entries;
    HandsEffectsView& effects = GetEffectsView();
    effects.GetHandsMaterials().ChangeMainMaterialsTo(handsMaterial);
    SpawnParticles(effects.GetLeftHandParticles(), handsGlowFX);
    SpawnParticles(effects.GetRightHandParticles(), handsGlowFX);
    SpawnParticles(effects.GetLeftWristParticles(), wristFX);
    SpawnParticles(effects.GetRightWristParticles(), wristFX);
    HandsAnimator& animator = GetHandsAnimator();
    // Added before TriggerAttack so that the attack point is not missed. Enter and Exit both
    // advance the count: a listener registered at 1 and left behind by an exit (2) and a new entry
    // (3) no longer matches and casts nothing.
    animator.AttackPointEvent.AddOneTimeListener(this, [this, entry = entries] { CastAtAttackPoint(entry); });
    animator.TriggerDownsideCastSelection();
    animator.TriggerAttack();
}

Task<> MeteorRainState::Exit() {
    co_await HandsState::Exit();
    ++entries;
    GetEffectsView().GetHandsMaterials().ReturnInitialMainMaterials();
    RemoveAllParticles();
    // Also completes a state that is left before its attack point came.
    SetCompleted(true);
}

Engine::FireAndForget MeteorRainState::CastAtAttackPoint(std::uint32_t entry) {
    if (entry != entries || !IsEntered()) {
        co_return;
    }
    const PointsTracker& tracker = GetCharacterView().GetPointsTracker();
    const Point* last = tracker.GetLastUpdatedPoint();
    if (last == nullptr) {
        // Away from any level (at home, in a preview) there is nothing to rain on.
        SetCompleted(true);
        co_return;
    }
    MeteorRain& rain = Required(weapon, *this, "weapon");
    co_await rain.PerformAttackOnTargets(ChooseTargets(last, tracker.GetNextPoint()), &GetHandsView());
    SetCompleted(true);
}

}  // namespace Kestrova::Vortane::Game
