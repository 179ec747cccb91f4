/*
 * Runs the cooldown of a weapon and the lifetime of its single shots and explosions. Shots and
 * explosions follow one pattern: an object is made from a template, a lease holds it for the
 * length of the coroutine, and its hits come back through callbacks to the virtual hooks of the
 * derived weapon.
 */
#include "game/player/weapons/cooldown_weapon.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/scene/world.h"
#include "game/common/game_signals.h"
#include "game/player/character/hands_view.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile_launchers.h"
#include "game/player/weapons/shot_lease.h"

namespace Kestrova::Vortane::Game {

Engine::FireAndForget CooldownWeapon::StartCooldown() {
    isOnCooldown = true;
    co_await CountDown(cooldownDuration);
    isOnCooldown = false;
    // Sent after the flag is cleared, so a listener that reacts to 0 by asking IsOnCooldown finds
    // the weapon ready. For a duration of 0 or less it is the only 0 sent, as the countdown's loop
    // never runs.
    SendCooldown(0.0F);
}

Engine::Task<> CooldownWeapon::CountDown(float duration) {
    const float overall = duration;
    float remaining = duration;
    SendCooldown(1.0F);
    while (remaining > 0.0001F) {
        co_await Engine::NextFrame();
        remaining = std::clamp(remaining - Engine::Scheduler::Current().GetClock().GetDeltaTime(), 0.0F, overall);
        // With a duration of 2 and frames of 0.5 seconds this sends 0.75, 0.5, 0.25 and 0 after
        // the opening 1. The division cannot be by zero, since the loop is entered only with a
        // duration above 0.0001.
        SendCooldown(remaining / overall);
    }
}

Engine::Task<> CooldownWeapon::ShootFromHands(const Engine::Template<MissilesLauncher>& prefab,
                                              Engine::Vector3 directionPoint, const CharacterHandsView& handsView) {
    const Engine::Vector3 start = handsView.handsCastAnchor->GetPosition();
    MissilesLauncher& launcher =
        prefab.Instantiate({.position = start, .rotation = Engine::LookRotation(directionPoint - start)});
    // The lease lives in the coroutine's frame, so it holds the launcher through the shot and the
    // closing wait.
    const ShotLease shot(launcher);
    const Engine::Ref<CooldownWeapon> self(this);
    co_await launcher.ShootInPointDirection(
        directionPoint,
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnShootHit(located);
            }
        },
        [self](const TransformResult& located) {
            if (self) {
                self->OnShootStop(located);
            }
        });
    co_await Engine::Seconds(0.0);
}

Engine::Task<> CooldownWeapon::ExplodeAt(const Engine::Template<AoeEffect>& prefab, Engine::Vector3 position) {
    AoeEffect& exploder = prefab.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    const Engine::Ref<AoeEffect> blast(&exploder);
    const ShotLease lease(exploder);
    const Engine::Ref<CooldownWeapon> self(this);
    // This wait gives the new effect a frame before it is started.
    co_await Engine::Seconds(0.0);
    co_await blast->StartEffect(
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnExplodeHit(located);
            }
        },
        {});
    OnExplodeEnd();
    co_await Engine::Seconds(0.0);
}

void CooldownWeapon::SendCooldown(float normalizedValue) {
    WeaponCooldownUpdated signal;
    signal.id = Id();
    signal.normalizedValue = normalizedValue;
    signalBus->Fire(signal);
}

}  // namespace Kestrova::Vortane::Game
