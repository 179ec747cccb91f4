#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/player/missiles/missile.h"

namespace Kestrova::Vortane::Game {

class AoeEffect;
class CharacterHandsView;
class MissilesLauncher;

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

    /// One shot of a launcher made from `prefab` at the hands' cast anchor, turned toward `directionPoint`: while the
    /// weapon lives, every receiver its missiles meet goes to `OnShootHit` and every stop to `OnShootStop`. The
    /// launcher goes a frame after its shot has ended.
    Engine::Task<> ShootFromHands(const Engine::Template<MissilesLauncher>& prefab, Engine::Vector3 directionPoint,
                                  const CharacterHandsView& handsView);
    /// An area effect made from `prefab` at `position`, unrotated, that starts a frame later: while the weapon lives,
    /// every receiver it reaches goes to `OnExplodeHit`, and its end to `OnExplodeEnd`. It goes a frame after that.
    Engine::Task<> ExplodeAt(const Engine::Template<AoeEffect>& prefab, Engine::Vector3 position);

    virtual void OnShootHit(const ReceiverResult& /*located*/) {}
    virtual void OnShootStop(const TransformResult& /*located*/) {}
    virtual void OnExplodeHit(const ReceiverResult& /*located*/) {}
    virtual void OnExplodeEnd() {}

private:
    /// Sends 1 at once, then r / D once a frame as r falls by the frame's game time, clamped to [0, D], until r is
    /// at most 0.0001.
    Engine::Task<> CountDown(float duration);
    void SendCooldown(float normalizedValue);

    Engine::Injected<Engine::SignalBus> signalBus;
    bool isOnCooldown = false;
};

}  // namespace Kestrova::Vortane::Game
