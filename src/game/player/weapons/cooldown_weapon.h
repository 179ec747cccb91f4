#pragma once

#include <string>

#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// A weapon that may only be used again after a fixed time. Its hand state asks whether it is cooling down before an
/// attack and starts the cooldown as it accepts one; meanwhile the weapon sends the remaining fraction, from 1 down to
/// 0, in `WeaponCooldownUpdated` with its own id, once a frame. The countdown goes on while the weapon's object is
/// inactive, so a weapon swapped out mid-cooldown is ready when its time is up.
class CooldownWeapon : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CooldownWeapon>& type) {
        type.Inject(&CooldownWeapon::signalBus).Field("cooldownDuration", &CooldownWeapon::cooldownDuration);
    }

    /// The id that the cooldown signals carry: the weapon behaviour's, which a button compares with its weapon's id.
    virtual std::string Id() const = 0;

    /// True from the start of a cooldown until its end.
    bool IsOnCooldown() const { return isOnCooldown; }
    /// Starts a cooldown, unawaited; callers start one only when none runs. A duration of 0 or less sends 1 and 0
    /// within the call and leaves the weapon ready.
    Engine::FireAndForget StartCooldown();

    /// Seconds of game time.
    float cooldownDuration = 0.0F;

protected:
    CooldownWeapon() = default;

private:
    /// Sends 1 at once, then r / D once a frame as r falls by the frame's game time, clamped to [0, D], until r is
    /// at most 0.0001.
    Engine::Task<> CountDown(float duration);
    void SendCooldown(float normalizedValue);

    Engine::Injected<Engine::SignalBus> signalBus;
    bool isOnCooldown = false;
};

}  // namespace Kestrova::Vortane::Game
