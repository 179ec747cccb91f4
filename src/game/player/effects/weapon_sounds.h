#pragma once

#include <string>

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/sound/vortane_sounds.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Game {

/// Turns what a weapon or a projectile tells into sounds beside it, through the game's sounds. One invoker plays a
/// given id at most once within `delaBetweenSounds`, so a volley of hits in one frame sounds once; an empty id or
/// "None" is silent.
class SoundInvoker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SoundInvoker>& type) {
        type.Inject(&SoundInvoker::vortaneSounds).Field("delaBetweenSounds", &SoundInvoker::delaBetweenSounds);
    }

    /// Seconds of game time between two plays of one id.
    float delaBetweenSounds = 0.15F;

protected:
    SoundInvoker() = default;

    void Start() override;
    void TryPlaySoundAndHaptic(const std::string& soundId);

private:
    Engine::Injected<VortaneSounds> vortaneSounds;
    SoundCapper capper{0.15F};
};

/// The attacks of a weapon that tells of them (`IStandardWeaponEvents`), on its object.
class StandardWeaponSoundsInvoker final : public SoundInvoker {
public:
    static void Describe(Engine::TypeBuilder<StandardWeaponSoundsInvoker>& type) {
        type.Base<SoundInvoker>()
            .Field("onAttackHitSoundId", &StandardWeaponSoundsInvoker::onAttackHitSoundId)
            .Field("onAttackUsedSoundId", &StandardWeaponSoundsInvoker::onAttackUsedSoundId);
    }

    std::string onAttackHitSoundId;
    std::string onAttackUsedSoundId;

protected:
    void Created() override;
};

/// The explosions of a weapon that tells of them (`IExplosionWeaponEvents`), on its object.
class ExplosionWeaponSoundsInvoker final : public SoundInvoker {
public:
    static void Describe(Engine::TypeBuilder<ExplosionWeaponSoundsInvoker>& type) {
        type.Base<SoundInvoker>()
            .Field("onExplosionStart", &ExplosionWeaponSoundsInvoker::onExplosionStart)
            .Field("onExplosionHit", &ExplosionWeaponSoundsInvoker::onExplosionHit);
    }

    std::string onExplosionStart;
    std::string onExplosionHit;

protected:
    void Created() override;
};

/// Every shot of a toolkit launcher on its object.
class StandardProjectileLauncherSoundsInvoker final : public SoundInvoker {
public:
    static void Describe(Engine::TypeBuilder<StandardProjectileLauncherSoundsInvoker>& type) {
        type.Base<SoundInvoker>().Field("onAttackUsedSoundId",
                                        &StandardProjectileLauncherSoundsInvoker::onAttackUsedSoundId);
    }

    std::string onAttackUsedSoundId;

protected:
    void Created() override;
};

/// Every hit of the toolkit projectile on its object, with the sound that the member names.
class ProjectileHitSoundsInvoker : public SoundInvoker {
protected:
    ProjectileHitSoundsInvoker() = default;

    void Created() override;
    virtual const std::string& HitSound() const = 0;

private:
    Engine::Ref<Toolkit::ArmoryProjectile> target;
};

/// A plain projectile's hits.
class StandardProjectileSoundsInvoker final : public ProjectileHitSoundsInvoker {
public:
    static void Describe(Engine::TypeBuilder<StandardProjectileSoundsInvoker>& type) {
        type.Base<SoundInvoker>().Field("onAttackHitSoundId", &StandardProjectileSoundsInvoker::onAttackHitSoundId);
    }

    std::string onAttackHitSoundId;

protected:
    const std::string& HitSound() const override { return onAttackHitSoundId; }
};

/// An exploding projectile's hits.
class ExplodingProjectileSoundsInvoker final : public ProjectileHitSoundsInvoker {
public:
    static void Describe(Engine::TypeBuilder<ExplodingProjectileSoundsInvoker>& type) {
        type.Base<SoundInvoker>().Field("onExplosionHit", &ExplodingProjectileSoundsInvoker::onExplosionHit);
    }

    std::string onExplosionHit;

protected:
    const std::string& HitSound() const override { return onExplosionHit; }
};

}  // namespace Kestrova::Vortane::Game
