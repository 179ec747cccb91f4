#include "game/player/weapons/cooldown_weapon.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "game/common/game_signals.h"

namespace Kestrova::Vortane::Game {

Engine::FireAndForget CooldownWeapon::StartCooldown() {
    isOnCooldown = true;
    co_await CountDown(cooldownDuration);
    isOnCooldown = false;
    SendCooldown(0.0F);
}

Engine::Task<> CooldownWeapon::CountDown(float duration) {
    const float overall = duration;
    float remaining = duration;
    SendCooldown(1.0F);
    while (remaining > 0.0001F) {
        co_await Engine::NextFrame();
        remaining = std::clamp(remaining - Engine::Scheduler::Current().GetClock().GetDeltaTime(), 0.0F, overall);
        SendCooldown(remaining / overall);
    }
}

void CooldownWeapon::SendCooldown(float normalizedValue) {
    WeaponCooldownUpdated signal;
    signal.id = Id();
    signal.normalizedValue = normalizedValue;
    signalBus->Fire(signal);
}

}  // namespace Kestrova::Vortane::Game
