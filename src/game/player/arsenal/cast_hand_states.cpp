/*
 * Turns taps into shots for two kinds of weapon: one cast from the hands themselves, one fired by
 * a gun model held in them. Both PerformAttack versions drop the tap unless the reloader is ready,
 * start turning the hands, and return a completed task, so shots come later from events. For the
 * cast that event is the hands' attack point; for the gun it is ShootingPointEvent, which
 * MoneyGunView raises from its own coroutine. Enter has to come first, because it hands the
 * launchers their anchor and makes the gun.
 */
#include "game/player/arsenal/cast_hand_states.h"

#include <memory>

#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/common/required.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Game {

namespace {

/// Every active launcher and spawner on the object or below it launches from `anchor` from now on.
void GiveAnchor(const Engine::Object& object, Engine::Transform& anchor) {
    // Reaches the launchers present at this moment; one added later gets no anchor until the state
    // is entered again.
    for (Toolkit::IAnchorDemanding* demanding : object.GetComponentsInChildren<Toolkit::IAnchorDemanding>()) {
        demanding->SetAnchor(anchor);
    }
}

// A weapon without a reloader counts as ready at any time, while the processor itself must be set.
bool IsReady(const Engine::Ref<Toolkit::ShootingProcessor<Toolkit::Weapon>>& processor,
             const Engine::Component& owner) {
    const Toolkit::WeaponReloader* reloader = Required(processor, owner, "shootingProcessor").GetReloader().Get();
    return reloader == nullptr || reloader->IsReady();
}

}  // namespace

Engine::Task<> CastWeaponHandsState::Enter() {
    co_await HandsState::Enter();
    GetHandsAnimator().TriggerCastSelection();
    GiveAnchor(GetObject(), GetHandsView().GetHandsCastAnchor());
}

Engine::Task<> CastWeaponHandsState::PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    // A tap during the reload is dropped, not remembered for later.
    if (!IsReady(shootingProcessor, *this)) {
        return Engine::CompletedTask();
    }
    // The turn is started and not waited for, so the clip begins in the same call.
    static_cast<void>(GetHandsView().RotateInPointDirection(directionPoint));
    HandsAnimator& animator = GetHandsAnimator();
    animator.PlayRandom(castAnimationsNames);
    animator.OnAttackStarted.Raise();
    // The tap's directionPoint only steers the hands; the shot gets a point found anew at the
    // attack point. The processor is captured as a Ref because the weapon may be gone by then, in
    // which case nothing is fired.
    AttackAtNextAttackPoint(screenPos, [processor = shootingProcessor](Engine::Vector3 point) {
        if (auto* alive = processor.Get()) {
            alive->StartShootingInPointDirection(point);
        }
    });
    return Engine::CompletedTask();
}

Engine::Transform& MoneyGunView::ShootingAnchor() const {
    return Required(shootingAnchor, *this, "shootingAnchor");
}

void MoneyGunView::Shoot() {
    ShootSequence();
}

// Runs load, shot and spring-back in turn for each shot. With three shots, 0.2 s to load and 0.1 s
// to ease, the shots fall at about 0.2, 0.5 and 0.8 s and the end at 0.9 s. With shotsAmount at 0
// the start and end events follow each other directly and no shot is raised.
Engine::FireAndForget MoneyGunView::ShootSequence() {
    ShootingStartEvent.Invoke();
    for (int shot = 0; shot < shotsAmount; ++shot) {
        co_await AnimateLoad(0.0F, 1.0F, shotLoadTime, shotLoadEase);
        ShootingPointEvent.Invoke();
        co_await AnimateLoad(1.0F, 0.0F, shotEaseTime, shotEaseEase);
    }
    ShootingEndEvent.Invoke();
}

Engine::Task<> MoneyGunView::AnimateLoad(float from, float to, float duration, Engine::Ease ease) {
    // The tween's callback holds its own Ref, so a renderer that goes away mid-tween is skipped
    // while the timing runs on.
    const Engine::Ref<Engine::SkinnedMeshRenderer> target = skMeshRenderer;
    co_await Engine::Tween::Value(from, to, duration,
                                  [target](float value) {
                                      if (target) {
                                          // Blend shape weights are given in percent here: a tween
                                          // value of 0.5 sets a weight of 50.
                                          target->SetBlendShapeWeight(0, value * 100.0F);
                                      }
                                  })
        .SetEase(ease)
        .SetTarget(*this);
}

Engine::Task<> HandGunWeaponHandState::Enter() {
    co_await HandsState::Enter();
    GetHandsAnimator().TriggerHandGunSelection();
    const auto& anchors = GetHandsView().GetHandsWeaponsAnchors();
    // Only the first anchor is used; further ones are ignored, and an empty first one fails like
    // an empty list.
    if (anchors.empty() || !anchors.front()) {
        throw Engine::Error(
            Engine::Format("The hand gun \"{0}\" needs a weapon anchor in the hands.", GetObject().GetPath()));
    }
    HandGunView& gun = handGunPrefab.Instantiate({.parent = &anchors.front()->GetObject()});
    gunInstance = gun;
    // The anchor belongs to the gun just made, so it has to be given again on each entry, after
    // the instance exists.
    GiveAnchor(GetObject(), gun.ShootingAnchor());
}

Engine::Task<> HandGunWeaponHandState::Exit() {
    // The base disconnects the taps first, so none arrives while the gun is being taken away.
    co_await HandsState::Exit();
    if (HandGunView* gun = gunInstance.Get()) {
        Engine::Destroy(gun->GetObject());
    }
    // Cleared explicitly, so GetGun returns null from here on, whenever the destruction itself
    // takes effect.
    gunInstance = nullptr;
}

void HandGunWeaponHandState::ShotSequence::OnShot() {
    state->Shoot(screenPos);
}

// Runs once per shot of the gun's sequence, long after the tap was accepted, so the state is
// checked again here. The reloader is not asked again: it was consulted once for the whole
// sequence. Without a processor the clip still plays but nothing is fired.
void HandGunWeaponHandState::Shoot(Engine::Vector2 screenPos) {
    // A swap is under way: a clip now would keep its swap point from coming.
    if (!IsEntered() || !GetCharacterView().GetWeaponSelector().IsWeaponAvailable()) {
        return;
    }
    HandsAnimator& animator = GetHandsAnimator();
    animator.PlayRandom(attackAnimationsNames);
    animator.OnAttackStarted.Raise();
    if (auto* processor = shootingProcessor.Get()) {
        processor->StartShootingInPointDirection(GetCharacterView().GetControl().FindTargetPoint(screenPos));
    }
}

Engine::Task<> HandGunWeaponHandState::PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    HandGunView* gun = gunInstance.Get();
    if (gun == nullptr || !IsReady(shootingProcessor, *this)) {
        return Engine::CompletedTask();
    }
    static_cast<void>(GetHandsView().RotateInPointDirection(directionPoint));
    // Each tap's shots are told apart by a listener of their own, which the end of the sequence removes again.
    auto shots = std::make_shared<ShotSequence>(ShotSequence{.state = this, .screenPos = screenPos});
    gun->ShootingPointEvent.AddListener(shots.get(), &ShotSequence::OnShot);
    const Engine::Ref<HandGunView> shooting(gun);
    gun->ShootingEndEvent.AddOneTimeListener(shots.get(), [shooting, shots] {
        if (shooting) {
            shooting->ShootingPointEvent.RemoveListener(shots.get(), &ShotSequence::OnShot);
        }
    });
    // Must come after both listeners are in place, since the sequence can raise events within this
    // call; with no shots even its end would be missed.
    gun->Shoot();
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
