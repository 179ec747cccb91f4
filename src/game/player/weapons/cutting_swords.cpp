/*
 * Deals sword damage through trigger contacts of two kinds: blades held in the hands and a slash
 * that flies off. A tap reaches PerformAttack in the hand state, which starts the cooldown and
 * leaves the rest to the animation's attack point. There CuttingSwords opens its blades, launches
 * a slash and sets the timer that closes the blades. Contacts come back through callbacks, which
 * hand an attack to the receiver. The weapon holds the list of blades, but the hand states fill,
 * show, hide and empty it, so blades cut only after ShowBlades has run.
 */
#include "game/player/weapons/cutting_swords.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"
#include "engine/scene/world.h"
#include "framework/tools/contact_relays.h"
#include "game/common/required.h"
#include "game/player/character/hands_effects.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Vector3;

namespace {

Toolkit::AttackReceiver* ReceiverOf(const Engine::Collider* other) {
    return other == nullptr ? nullptr : other->GetObject().GetComponentInParent<Toolkit::AttackReceiver>(true);
}

/// Seconds of real time that a blade cuts after an attack point.
constexpr float cuttingTime = 0.5F;

}  // namespace

// The trigger starts disabled, so a blade that is merely shown touches nothing until an attack
// opens it.
void Sword::Created() {
    if (Engine::Collider* blade = trigger.Get()) {
        blade->SetEnabled(false);
    }
}

void Sword::EnableCutting(CutCallback onCut) {
    cuttingIsActive = true;
    slashedEnemies.clear();
    onEnemyCut = std::move(onCut);
    if (Engine::Collider* blade = trigger.Get()) {
        // Enabled last, so that a contact arising from it finds the flag set, the list empty and
        // the new callback in place.
        blade->SetEnabled(true);
    }
}

std::vector<Sword::Cut> Sword::DisableCutting() {
    if (Engine::Collider* blade = trigger.Get()) {
        blade->SetEnabled(false);
    }
    cuttingIsActive = false;
    // Hands the list over and leaves an empty one behind, so a second call returns no cuts. The
    // callback stays stored, but OnTriggerEnter does not reach it while the flag is false.
    return std::exchange(slashedEnemies, {});
}

void Sword::OnTriggerEnter(const Engine::Contact& contact) {
    if (!cuttingIsActive) {
        return;
    }
    Engine::Collider* other = contact.otherCollider.Get();
    Toolkit::AttackReceiver* receiver = ReceiverOf(other);
    // A receiver may own several colliders. Comparing receivers instead of colliders means that
    // touching two colliders of one receiver in the same attack gives one cut. A receiver that was
    // found also proves that `other` is not null, which the lines below rely on.
    if (receiver == nullptr ||
        std::ranges::any_of(slashedEnemies, [receiver](const Cut& cut) { return cut.receiver.Get() == receiver; })) {
        return;
    }
    const Vector3 point = other->ClosestPoint(GetTransform().GetPosition());
    const Vector3 direction = GetTransform().GetUp();
    // Recorded before the callback runs, so the receiver already counts as cut whatever the
    // callback sets off.
    slashedEnemies.push_back({.receiver = receiver, .point = point, .direction = direction});
    if (onEnemyCut) {
        onEnemyCut(*receiver, point, direction);
    }
    SpawnPooledEffect(hitFx, point);
}

void SwordSlash::Created() {
    // The slash stays at zero size until MoveInDirection gives it a direction and a starting
    // scale.
    GetTransform().SetLocalScale(Vector3(0.0F));
}

Engine::Task<> SwordSlash::MoveInDirection(Vector3 direction, CutCallback onHit) {
    Engine::Transform& transform = GetTransform();
    transform.SetRotation(Engine::LookRotation(direction, Engine::Vector3Up()));
    if (slashFx) {
        Engine::Object& look = slashFx.Instantiate({.parent = &GetObject()});
        if (auto* relay = look.GetComponentInChildren<Framework::TriggerSource>()) {
            // Contacts of the visible slash's own trigger join those of this object in OnHit,
            // where the shared target list keeps a receiver touched by both from being hit twice.
            relay->OnEnter().Add(this, [this](Engine::Collider* /*own*/, Engine::Collider* other) { OnHit(other); });
        }
    }
    hitCallback = std::move(onHit);
    const Vector3 start = transform.GetPosition();
    flightDirection = Engine::Normalize(direction);
    // Opens OnHit only now that the callback and flight direction it uses are set; earlier
    // contacts are ignored.
    isInitialized = true;
    // With the defaults, 5 / 25 gives a flight of 0.2 seconds.
    const float flightTime = movementDistance / movementSpeed;
    movementTween = Engine::Tween::Move(transform, start + flightDirection * movementDistance, flightTime)
                        .SetEase(movementEase)
                        .SetTarget(*this);
    transform.SetLocalScale(Vector3(0.3F));
    // Growth takes a seventh of the flight time, about 0.03 seconds with the defaults, so the
    // slash is at full size for most of its path.
    scaleTween = Engine::Tween::Scale(transform, 1.0F, movementDistance / (movementSpeed * 7.0F))
                     .SetEase(scaleEase)
                     .SetTarget(*this);
    co_await movementTween;
    Engine::Destroy(GetObject());
}

void SwordSlash::OnTriggerEnter(const Engine::Contact& contact) {
    OnHit(contact.otherCollider.Get());
}

void SwordSlash::OnHit(Engine::Collider* other) {
    if (!isInitialized) {
        return;
    }
    Toolkit::AttackReceiver* receiver = ReceiverOf(other);
    if (receiver == nullptr || std::ranges::any_of(resultTargets, [receiver](const Ref<Toolkit::AttackReceiver>& hit) {
            return hit.Get() == receiver;
        })) {
        return;
    }
    const Vector3 from = GetTransform().GetPosition();
    // The ray aims at the position of the collider's transform, to find where the slash's path
    // meets the surface.
    const Vector3 towards = Engine::Normalize(other->GetTransform().GetPosition() - from);
    Vector3 point = other->ClosestPoint(from);
    Vector3 direction = flightDirection;
    // A slash already inside the collider misses it: the nearest point and the flight stand in for the ray's.
    if (const auto hit = other->Raycast(from, towards, movementDistance)) {
        point = hit->point;
        // The normal points out of the surface, so its negative points into the target: a normal
        // of (0, 0, -1) gives an attack direction of (0, 0, 1).
        direction = -hit->normal;
    }
    resultTargets.emplace_back(receiver);
    if (hitCallback) {
        hitCallback(*receiver, point, direction);
    }
    SpawnPooledEffect(hitFx, point);
}

Engine::Task<> CuttingSwords::PerformHandsDirectionAttack(Vector3 directionPoint, const CharacterHandsView& handsView) {
    attackUsed.Raise();
    // The callbacks can run after this call has returned, so they hold a reference and test it
    // before using the weapon.
    const Ref<CuttingSwords> self(this);
    for (const Ref<Sword>& blade : CurrentKatanaInstances) {
        if (Sword* sword = blade.Get()) {
            sword->EnableCutting([self](Toolkit::AttackReceiver& receiver, Vector3 point, Vector3 direction) {
                if (self) {
                    self->DealDirectAttackTo(receiver, point, direction);
                }
            });
        }
    }
    const Vector3 start = handsView.GetHandsCastAnchor().GetPosition();
    if (swordSlashPrefab) {
        SwordSlash& slash = swordSlashPrefab.Instantiate({.position = start, .rotation = Engine::QuaternionIdentity()});
        // The flight is not awaited: the attack's end depends on the timer alone, and
        // StopCurrentAttack closes the blades without touching a slash in flight.
        static_cast<void>(slash.MoveInDirection(
            directionPoint - start, [self](Toolkit::AttackReceiver& receiver, Vector3 point, Vector3 direction) {
                if (self) {
                    self->DealSlashAttackTo(receiver, point, direction);
                }
            }));
    }
    // Real time keeps the cutting window at half a second when game time is slowed, whereas the
    // cooldown counts game time. At half speed the window spans only 0.25 seconds of the cooldown.
    currentAttackEndTween = Engine::Tween::DelayedCall(cuttingTime,
                                                       [self] {
                                                           if (self) {
                                                               self->StopCurrentAttack();
                                                           }
                                                       })
                                .SetUpdate(Engine::UpdateMode::RealTime)
                                .SetTarget(*this);
    co_await currentAttackEndTween;
}

void CuttingSwords::StopCurrentAttack() {
    // Killing the timer keeps an earlier attack's end from closing the blades during a later
    // attack. The cuts that DisableCutting returns are dropped, since each was dealt through its
    // callback on contact.
    currentAttackEndTween.Kill();
    for (const Ref<Sword>& blade : CurrentKatanaInstances) {
        if (Sword* sword = blade.Get()) {
            sword->DisableCutting();
        }
    }
}

void CuttingSwords::DealDirectAttackTo(Toolkit::AttackReceiver& receiver, Vector3 point, Vector3 direction) {
    receiver.TryReceiveAttack(directAttackSetup.CreateAttack(point, direction));
    attackHit.Raise();
}

void CuttingSwords::DealSlashAttackTo(Toolkit::AttackReceiver& receiver, Vector3 point, Vector3 direction) {
    receiver.TryReceiveAttack(slashAttackSetup.CreateAttack(point, direction));
    attackHit.Raise();
}

void SwordsHandsState::ShowBlades(const std::vector<int>& anchors) {
    CuttingSwords& swords = Required(weapon, *this, "weapon");
    // Destroyed blades leave the list first, so that the empty test counts living ones and the
    // last loop can use each blade without a check.
    std::erase_if(swords.CurrentKatanaInstances, [](const Ref<Sword>& blade) { return !blade; });
    if (swords.CurrentKatanaInstances.empty()) {
        const auto& weaponAnchors = GetHandsView().GetHandsWeaponsAnchors();
        for (const int index : anchors) {
            // The range is tested before the anchor is read. With two anchors, 0 and 1 pass while
            // -1 and 2 throw, as does an index whose anchor is unset.
            if (index < 0 || static_cast<std::size_t>(index) >= weaponAnchors.size() ||
                !weaponAnchors[static_cast<std::size_t>(index)]) {
                throw Engine::Error(Engine::Format("The swords \"{0}\" name weapon anchor {1}, which the hands lack.",
                                                   GetObject().GetPath(), index));
            }
            Sword& blade = swords.swordPrefab.Instantiate(
                {.parent = &weaponAnchors[static_cast<std::size_t>(index)]->GetObject()});
            swords.CurrentKatanaInstances.emplace_back(blade);
        }
    }
    for (const Ref<Sword>& blade : swords.CurrentKatanaInstances) {
        blade->GetObject().SetActive(true);
    }
}

void SwordsHandsState::HideBlades() {
    // Unlike ShowBlades, hiding accepts a weapon that is already gone and then does nothing.
    if (CuttingSwords* swords = weapon.Get()) {
        for (const Ref<Sword>& blade : swords->CurrentKatanaInstances) {
            if (blade) {
                blade->GetObject().SetActive(false);
            }
        }
    }
}

void SwordsHandsState::Destroyed() {
    if (CuttingSwords* swords = weapon.Get()) {
        for (const Ref<Sword>& blade : swords->CurrentKatanaInstances) {
            if (blade) {
                // The blades are parented to the hands' anchors, not to this state, so they are
                // destroyed here explicitly. Clearing the list afterwards lets a later ShowBlades
                // make new ones.
                Engine::Destroy(blade->GetObject());
            }
        }
        swords->CurrentKatanaInstances.clear();
    }
    HandsState::Destroyed();
}

Engine::Task<> SwordsHandsState::PerformAttack(Engine::Vector2 screenPos, Vector3 directionPoint) {
    CuttingSwords& swords = Required(weapon, *this, "weapon");
    if (swords.IsOnCooldown()) {
        return Engine::CompletedTask();
    }
    // With a cooldown shorter than the cutting time, say 0.3 seconds, the last attack may still be
    // cutting when a new tap is accepted, so it is closed first.
    swords.StopCurrentAttack();
    swords.StartCooldown();
    static_cast<void>(GetHandsView().RotateInPointDirection(directionPoint));
    HandsAnimator& animator = GetHandsAnimator();
    animator.PlayRandom(animationNames);
    animator.OnAttackStarted.Raise();
    // `directionPoint` only turns the hands; the swords aim at the point supplied when the attack
    // point comes. The weapon is held by reference and tested then, as it may be gone by that
    // time.
    AttackAtNextAttackPoint(screenPos, [this, held = weapon](Vector3 point) {
        if (CuttingSwords* alive = held.Get()) {
            static_cast<void>(alive->PerformHandsDirectionAttack(point, GetHandsView()));
        }
    });
    return Engine::CompletedTask();
}

Engine::Task<> KatanaState::Enter() {
    co_await HandsState::Enter();
    ShowBlades({0});
    GetHandsAnimator().TriggerKatanaSelection();
}

Engine::Task<> KatanaState::Exit() {
    // The base exit is awaited first, so the blades stay visible until it has finished.
    co_await HandsState::Exit();
    HideBlades();
}

Engine::Task<> IntegratedSwordsState::Enter() {
    co_await HandsState::Enter();
    // Blades go under the anchors listed in the data, whereas KatanaState uses index 0 only.
    ShowBlades(targetWeaponsAnchors);
    HandsEffectsView& effects = GetEffectsView();
    effects.GetHandsMaterials().ChangeMainMaterialsTo(handsMaterial);
    effects.GetHandsMeshSwitcher().SelectById(handsMeshId);
    GetHandsAnimator().TriggerIntegratedSwordsSelection();
}

Engine::Task<> IntegratedSwordsState::Exit() {
    co_await HandsState::Exit();
    HandsEffectsView& effects = GetEffectsView();
    // Undoes the material and mesh changes made in Enter, so that the next state finds the hands'
    // initial look.
    effects.GetHandsMaterials().ReturnInitialMainMaterials();
    effects.GetHandsMeshSwitcher().ReturnInitialMesh();
    HideBlades();
}

}  // namespace Kestrova::Vortane::Game
