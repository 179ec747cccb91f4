/*
 * Subscribes to the events of a weapon, launcher or projectile on the same object and answers them
 * with sounds and haptics. Each invoker finds its source when it is created and passes a
 * configured id to the base on every event. The base drops silent ids, then asks its own capper,
 * and only then reaches the shared sounds, so two invokers do not use up each other's delay.
 */
#include "game/player/effects/weapon_sounds.h"

#include "engine/async/scheduler.h"
#include "engine/scene/object.h"
#include "game/player/weapons/weapon_events.h"

namespace Kestrova::Vortane::Game {

namespace {

/// The part of the invoker's object that tells of what it listens to; an error naming both when there is none.
template <class Source>
Source& FindSource(const Engine::Component& invoker, std::string_view what) {
    if (auto* source = invoker.GetObject().GetComponent<Source>()) {
        return *source;
    }
    throw Engine::Error(
        Engine::Format("The sound invoker \"{0}\" needs {1} on its object.", invoker.GetObject().GetPath(), what));
}

}  // namespace

void SoundInvoker::Start() {
    // The capper is rebuilt here because the member's initializer holds 0.15 whatever the
    // configured field says.
    capper = SoundCapper(delaBetweenSounds);
}

void SoundInvoker::TryPlaySoundAndHaptic(const std::string& soundId) {
    if (soundId.empty() || soundId == VortaneSounds::emptyPlaceholder) {
        return;
    }
    // The capper is asked before the sounds are looked up, so it is consulted even when there are
    // none to play.
    if (capper.TryPlaySound(Engine::Scheduler::Current().GetClock().GetTime(), soundId)) {
        if (VortaneSounds* sounds = vortaneSounds.Get()) {
            sounds->TryPlayAndHaptic(soundId);
        }
    }
}

void StandardWeaponSoundsInvoker::Created() {
    auto& weapon = FindSource<IStandardWeaponEvents>(*this, "a weapon that tells of its attacks");
    weapon.OnAttackHit().Add(this, [this] { TryPlaySoundAndHaptic(onAttackHitSoundId); });
    weapon.OnAttackUsed().Add(this, [this] { TryPlaySoundAndHaptic(onAttackUsedSoundId); });
}

void ExplosionWeaponSoundsInvoker::Created() {
    auto& weapon = FindSource<IExplosionWeaponEvents>(*this, "a weapon that tells of its explosions");
    weapon.OnExplosionHit().Add(this, [this] { TryPlaySoundAndHaptic(onExplosionHit); });
    weapon.OnExplosionStart().Add(this, [this] { TryPlaySoundAndHaptic(onExplosionStart); });
}

void StandardProjectileLauncherSoundsInvoker::Created() {
    auto& launcher = FindSource<Toolkit::IProjectilesLaunchingNotifier>(*this, "a projectile launcher");
    launcher.OnLaunched().Add(this, [this](Engine::Vector3 /*position*/, Engine::Vector3 /*direction*/) {
        TryPlaySoundAndHaptic(onAttackUsedSoundId);
    });
}

void ProjectileHitSoundsInvoker::Created() {
    auto& projectile = FindSource<Toolkit::ArmoryProjectile>(*this, "a projectile");
    target = projectile;
    projectile.OnHit().Add(this, [this](Engine::Ref<Toolkit::NonTypedProjectile> /*projectile*/,
                                        const Toolkit::LocatorResult<Toolkit::AttackReceiver>& /*hit*/) {
        // The id is asked for at each hit, so a change of the derived class's field counts from
        // the next hit.
        TryPlaySoundAndHaptic(HitSound());
    });
}

}  // namespace Kestrova::Vortane::Game
