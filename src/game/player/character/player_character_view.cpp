/*
 * Ties the player's health to the rest of the game. PlayerCharacterView listens to the damage
 * handler and turns its events into a bus signal, a status and its own OnDeath.
 * PlayerAffectsTargetView works the other way, passing incoming attacks to a damage handler and
 * closing itself as a target on death. PlayerSounds knows neither of them and reacts only to the
 * signal on the bus.
 */
#include "game/player/character/player_character_view.h"

#include "engine/async/waits.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/tools/extensions.h"
#include "game/common/game_signals.h"
#include "game/common/required.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_movement.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/character/player_trackers.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

Engine::FireAndForget PlayerCharacter::Die() {
    // The zero wait puts the failure off, so the code that calls Die finishes its own work before
    // OnFailed is heard.
    co_await Engine::Seconds(0);
    OnFailed.Raise();
}

void PlayerCharacterView::Describe(Engine::TypeBuilder<PlayerCharacterView>& type) {
    type.Inject(&PlayerCharacterView::SignalBus)
        .Inject(&PlayerCharacterView::Sounds)
        .Field("damageHandler", &PlayerCharacterView::damageHandler)
        .Field("playerMovementExecutor", &PlayerCharacterView::playerMovementExecutor)
        .Field("handsView", &PlayerCharacterView::handsView)
        .Field("headCamera", &PlayerCharacterView::headCamera)
        .Field("control", &PlayerCharacterView::control)
        .Field("weaponSelector", &PlayerCharacterView::weaponSelector)
        .Field("pointsTracker", &PlayerCharacterView::pointsTracker);
}

void PlayerCharacterView::Created() {
    // Looked up on the same object, unlike the other parts, which are described fields.
    // GetCharacter therefore depends on this having run.
    character = GetObject().GetComponent<PlayerCharacter>();
    // The health lives on the player, so these go with it and are never taken back.
    DamageHandler& health = GetDamageHandler();
    health.OnDamageTaken.Add(this, &PlayerCharacterView::OnDamageTaken);
    health.OnDeath.Add(this, &PlayerCharacterView::OnDied);
}

void PlayerCharacterView::OnDamageTaken(HandledDamageInfo /*info*/) {
    // The signal carries no amount: listeners learn that a hit landed, not how hard it was.
    SignalBus->Fire(PlayerReceivedDamage{});
}

void PlayerCharacterView::OnDied() {
    // The status changes before the event goes out, so a listener of OnDeath that asks IsAlive
    // already gets false.
    status = PlayerStatus::IsDead;
    OnDeath.Raise();
    Engine::Log::Info(Framework::ToRed("Player death!"));
}

Engine::FireAndForget PlayerCharacterView::InitCameraTarget(Engine::TargetGroup& target,
                                                            Engine::Ref<PlayerTargetAimer> aimer) {
    // The head camera is optional: without one the aimer is still kept.
    if (Engine::VirtualCamera* camera = headCamera.Get()) {
        camera->lookAt = target.GetTransform();
    }
    targetAimer = aimer;
    co_await Engine::Seconds(0);
}

PlayerCharacter& PlayerCharacterView::GetCharacter() const {
    return Required(character, *this, "player character");
}

DamageHandler& PlayerCharacterView::GetDamageHandler() const {
    return Required(damageHandler, *this, "damage handler");
}

PlayerMovementExecutor& PlayerCharacterView::GetMovementExecutor() const {
    return Required(playerMovementExecutor, *this, "movement executor");
}

CharacterHandsView& PlayerCharacterView::GetHandsView() const {
    return Required(handsView, *this, "hands view");
}

PlayerTapControl& PlayerCharacterView::GetControl() const {
    return Required(control, *this, "tap control");
}

PlayerWeaponSelector& PlayerCharacterView::GetWeaponSelector() const {
    return Required(weaponSelector, *this, "weapon selector");
}

PointsTracker& PlayerCharacterView::GetPointsTracker() const {
    return Required(pointsTracker, *this, "points tracker");
}

void PlayerAffectsTargetView::Created() {
    // From death on, IsActiveTarget answers false and listeners of the availability event have
    // been told.
    Required(damageHandlerModel, *this, "damage handler").OnDeath.Add(this, [this] { SetActiveTarget(false); });
}

void PlayerAffectsTargetView::Start() {
    SetActiveTarget(true);
}

void PlayerAffectsTargetView::SetActiveTarget(bool value) {
    // Repeated values stop here, so listeners hear changes only: true at Start, since the flag
    // begins false, then false at death.
    if (isActiveTarget == value) {
        return;
    }
    isActiveTarget = value;
    availabilityChanged.Raise(value);
}

void PlayerAffectsTargetView::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    // All three ways of being hit come down to HandleDamage with the attack's damage number.
    Required(damageHandlerModel, *this, "damage handler").HandleDamage(attack.damage);
}

void PlayerAffectsTargetView::SingleAffectWith(Toolkit::AttackTick tick) {
    Required(damageHandlerModel, *this, "damage handler").HandleDamage(tick.damage);
}

// A tick counts just as in SingleAffectWith; the resolver is not used, as the player carries no
// effects to resolve.
void PlayerAffectsTargetView::AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) {
    Required(damageHandlerModel, *this, "damage handler").HandleDamage(tick.damage);
}

void PlayerSounds::Start() {
    SignalBus->Subscribe<PlayerReceivedDamage>(this, &PlayerSounds::OnReceivedDamage);
}

void PlayerSounds::Destroyed() {
    // The bus may already be gone when the object is destroyed, so it is fetched through Get and
    // checked, whereas Start uses it directly. The arguments must mirror those of Subscribe for
    // the handler to be found.
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<PlayerReceivedDamage>(this, &PlayerSounds::OnReceivedDamage);
    }
}

void PlayerSounds::OnReceivedDamage() {
    Sounds->TryPlayAndHaptic(onCharacterReceiveDamage);
}

}  // namespace Kestrova::Vortane::Game
