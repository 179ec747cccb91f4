#pragma once

#include "engine/async/event.h"

namespace Kestrova::Vortane::Game {

/// What a weapon tells its sound components without their knowing its class: an attack used, an attack that hit.
class IStandardWeaponEvents {
public:
    virtual ~IStandardWeaponEvents() = default;

    virtual Engine::Event<>& OnAttackUsed() = 0;
    virtual Engine::Event<>& OnAttackHit() = 0;
};

/// The same for explosions: one that starts, and one whose area effects have ended.
class IExplosionWeaponEvents {
public:
    virtual ~IExplosionWeaponEvents() = default;

    virtual Engine::Event<>& OnExplosionStart() = 0;
    virtual Engine::Event<>& OnExplosionHit() = 0;
};

/// Both kinds of events, kept by a weapon that raises them itself.
class WeaponEventLists : public IStandardWeaponEvents, public IExplosionWeaponEvents {
public:
    Engine::Event<>& OnAttackUsed() override { return attackUsed; }
    Engine::Event<>& OnAttackHit() override { return attackHit; }
    Engine::Event<>& OnExplosionStart() override { return explosionStart; }
    Engine::Event<>& OnExplosionHit() override { return explosionHit; }

protected:
    WeaponEventLists() = default;

    Engine::Event<> attackUsed;
    Engine::Event<> attackHit;
    Engine::Event<> explosionStart;
    Engine::Event<> explosionHit;
};

}  // namespace Kestrova::Vortane::Game
