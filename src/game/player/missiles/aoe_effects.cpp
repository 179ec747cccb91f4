/*
 * Runs the area effects and the melee hit loop as coroutines over sphere searches. The blast and
 * the bubble handle results in the search's callback, as the front reaches them, while the hit
 * loop searches without a callback and reads the results once all its searches have finished. Each
 * looks up the attack receiver of a located transform before reporting it. The blast and the hit
 * loop try for a new receiver first and the stopping layers second; the bubble has no stopping
 * test.
 */
#include "game/player/missiles/aoe_effects.h"

#include <algorithm>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

SphereLocator& AoeEffect::GetLocator(const Ref<SphereLocator>& locator) const {
    if (!locator) {
        throw Engine::Error(
            Engine::Format("The area effect '{0}' has no locator: set the sphere locator that finds what it reaches.",
                           GetObject().GetName()));
    }
    return *locator;
}

Task<AoeEffect::EffectResult> Exploder::StartEffect(HitAction onHit, StopAction onStop) {
    // GetLocator throws on a missing locator here, which is why the search below can use the field
    // directly.
    SpawnPooledEffect(explosionFx, GetLocator(locator).GetCentre());
    auto blast = std::make_shared<Blast>();
    blast->onHit = std::move(onHit);
    blast->onStop = std::move(onStop);
    // The search may go on delivering after a stop has let this coroutine return, so the callback
    // shares ownership of the blast and checks that the component is still there.
    const Ref<Exploder> self(this);
    EndWithSearch(locator->LocateAllWithinSphere<Engine::Transform>([self, blast](const TransformResult& located) {
        if (self) {
            self->TryExplode(*blast, located);
        }
    }),
                  blast);
    co_await blast->end.GetTask();
    co_return EffectResult{blast->exploded};
}

// Awaits the search apart from StartEffect, which waits on the blast's end alone and can therefore
// return at a stop while the search is still running.
Engine::FireAndForget Exploder::EndWithSearch(Task<TransformResults> search, std::shared_ptr<Blast> blast) {
    co_await search;
    blast->end.SetResult();
}

void Exploder::TryExplode(Blast& blast, const TransformResult& located) const {
    if (blast.stopped || !located.result || !located.locatedCollider) {
        return;
    }
    const Ref<Toolkit::AttackReceiver> receiver = FindReceiver(located.result->GetObject());
    // A receiver already listed falls through to the layer test, so its second collider can stop
    // the blast if it lies on a stopping layer. A new receiver on such a layer counts as a hit and
    // does not stop it.
    if (receiver && !HoldsReceiver(blast.exploded, *receiver)) {
        const ReceiverResult hit{receiver, located.locatedCollider, located.position, located.normal};
        blast.exploded.push_back(hit);
        SpawnPooledEffect(hitFx, hit.position, hit.normal);
        if (blast.onHit) {
            blast.onHit(hit);
        }
        return;
    }
    if (stoppingLayers.Contains(located.locatedCollider->GetObject().GetLayer())) {
        // Set before the callback, so that anything delivered from here on is ignored. The end is
        // completed last, once onStop has run.
        blast.stopped = true;
        SpawnPooledEffect(hitFx, located.position, located.normal);
        if (blast.onStop) {
            blast.onStop(located);
        }
        blast.end.SetResult();
    }
}

void BubbleSphere::Created() {
    initialScale = GetTransform().GetLocalScale();
    GetTransform().SetLocalScale(Vector3(0.0F));
}

Task<AoeEffect::EffectResult> BubbleSphere::StartEffect(HitAction onHit, StopAction /*onStop*/) {
    SpawnPooledEffect(appearingFx, GetLocator(locator).GetCentre());
    // Made before the search starts, because TryPullResult drops whatever arrives without it.
    lastLaunchInfo = std::make_shared<SphereLaunchInfo>();
    Engine::Random& random = Toolkit::ViewRandom();
    // Height and time are drawn separately, so the speed varies too: a height of 2 gives a rise
    // between 1.6 and 2.4.
    const float heightSpread = random.Range(0.8F, 1.2F);
    const float durationSpread = random.Range(0.8F, 1.2F);
    const Engine::Tween grow = Engine::Tween::Scale(GetTransform(), initialScale, 0.5F);
    const Engine::Tween rise = Engine::Tween::Move(
        GetTransform(), GetTransform().GetPosition() + Engine::Vector3Up() * flightHeight * heightSpread,
        flightDuration * durationSpread);
    const Ref<BubbleSphere> self(this);
    const Task<TransformResults> search =
        locator->LocateAllWithinSphere<Engine::Transform>([self](const TransformResult& located) {
            if (self) {
                self->TryPullResult(located);
            }
        });
    // The burst waits for the slowest of the three: with a rise drawn at 2 seconds and a search of
    // 1 second, it comes after 2 seconds, long after the growth has ended.
    co_await Engine::WhenAll(grow.AsTask(), rise.AsTask(), Engine::Discard(search));
    // An enemy may have gone while the bubble rose: only those still there are hit.
    ReceiverResults pulled = lastLaunchInfo->PulledReceivers;
    std::erase_if(pulled, [](const ReceiverResult& result) { return !result.result; });
    // Dropping the launch info makes Update let go of the receivers and TryPullResult ignore later
    // results, so the list is copied out first.
    lastLaunchInfo.reset();
    onExplosion.Invoke();
    SpawnPooledEffect(explosionFx, locator->GetCentre());
    for (const ReceiverResult& result : pulled) {
        if (onHit) {
            onHit(result);
        }
    }
    co_await Engine::Seconds(postDelay);
    co_return EffectResult{pulled};
}

void BubbleSphere::TryPullResult(const TransformResult& located) {
    if (!lastLaunchInfo || !located.result) {
        return;
    }
    const Ref<Toolkit::AttackReceiver> receiver = FindReceiver(located.result->GetObject());
    if (receiver) {
        // Duplicates are kept: a receiver found through two colliders takes two slots, and Update
        // moves it towards both in turn each frame.
        lastLaunchInfo->PulledReceivers.push_back(
            {receiver, located.locatedCollider, located.position, located.normal});
        SpawnPooledEffect(pullFx, located.position, located.normal);
    }
}

void BubbleSphere::Update() {
    if (!lastLaunchInfo) {
        return;
    }
    const Engine::Transform& bubble = GetTransform();
    const Vector3 up = bubble.GetUp();
    const Vector3 base = Engine::AngleAxis(lastLaunchInfo->CurrentAnchorRotation, up) * Engine::Vector3Forward();
    int slot = 0;
    for (const ReceiverResult& pulled : lastLaunchInfo->PulledReceivers) {
        // A receiver that has gone uses no slot, so those after it close the gap.
        if (!pulled.result) {
            continue;
        }
        // With a step of 45 and a rotation of 30, slot 2 lies at 30 + 90 = 120 degrees from
        // forward. At that step slot 8 falls on slot 0 again.
        const Vector3 anchorAt =
            bubble.GetPosition() +
            Engine::AngleAxis(anchorDegreesStep * static_cast<float>(slot), up) * base * anchorRadius;
        Engine::Transform& moved = pulled.result->GetTransform();
        const Vector3 from = moved.GetPosition();
        // At 0.8, a receiver 1 metre from a resting slot is 0.2 metres away after one frame and
        // 0.04 after two. The clamp keeps a larger setting from overshooting the slot.
        moved.SetPosition(from + (anchorAt - from) * std::clamp(revolvingSensitivity, 0.0F, 1.0F));
        ++slot;
    }
    // At 210 degrees per second a frame of 0.02 seconds turns the ring by 4.2 degrees, which shows
    // from the next update.
    lastLaunchInfo->CurrentAnchorRotation += revolvingSpeed * Engine::Scheduler::Current().GetClock().GetDeltaTime();
}

void Hitter::EnableHitting(HitAction onHit, StopAction onStop) {
    isEnabled = true;
    HitLoop(std::move(onHit), std::move(onStop));
}

void Hitter::SpawnHitFx(Vector3 position) const {
    if (hitFx) {
        hitFx.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    }
}

Engine::FireAndForget Hitter::HitLoop(HitAction onHit, StopAction onStop) {
    // Kept across rounds, so a receiver that stays within reach is reported in one round and
    // skipped in later ones.
    ReceiverResults hits;
    while (isEnabled) {
        std::vector<Task<TransformResults>> searches;
        searches.reserve(locators.size());
        for (const Ref<SphereLocator>& locator : locators) {
            searches.push_back(locator->LocateAllWithinSphere<Engine::Transform>({}));
        }
        // Every search has been started before the first is awaited, so a round lasts as long as
        // its longest search, not the sum of them.
        for (const Task<TransformResults>& search : searches) {
            co_await search;
        }
        for (const Task<TransformResults>& search : searches) {
            for (const TransformResult& located : search.GetResult()) {
                if (!located.result || !located.locatedCollider) {
                    continue;
                }
                const Ref<Toolkit::AttackReceiver> receiver = FindReceiver(located.result->GetObject());
                if (receiver && !HoldsReceiver(hits, *receiver)) {
                    const ReceiverResult hit{receiver, located.locatedCollider, located.position, located.normal};
                    hits.push_back(hit);
                    SpawnHitFx(hit.position);
                    if (onHit) {
                        onHit(hit);
                    }
                    if (!isPiercing) {
                        // Cleared before onStop, so the callback already finds IsHitting false.
                        // Returning also discards the round's remaining results.
                        isEnabled = false;
                        if (onStop) {
                            onStop(located);
                        }
                        co_return;
                    }
                } else if (stoppingLayers.Contains(located.locatedCollider->GetObject().GetLayer())) {
                    // A receiver hit earlier in this loop also gets here when its collider is on a
                    // stopping layer, which ends even a piercing loop.
                    SpawnHitFx(located.position);
                    isEnabled = false;
                    if (onStop) {
                        onStop(located);
                    }
                    co_return;
                }
            }
        }
        // Gives up control between rounds; with no locators there is nothing else in the loop to
        // wait for.
        co_await Engine::Seconds(0.0);
    }
}

}  // namespace Kestrova::Vortane::Game
