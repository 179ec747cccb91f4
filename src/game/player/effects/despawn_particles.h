#pragma once

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "toolkit/armory/projectile.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

/// Makes a particle template poolable: the effect goes back to the object pool by itself once its particle system on
/// the same object has stopped and its last particle has died. A system that does not loop therefore returns when it
/// has played once; a looping one after Stop, or at once with ForceDespawn.
class DespawnParticles final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DespawnParticles>& type) {
        type.Method("Stop", &DespawnParticles::Stop).Method("ForceDespawn", &DespawnParticles::ForceDespawn);
    }

    /// Ends the emission; the effect returns once its last particle has died.
    void Stop();
    /// Returns the effect to its pool at once.
    void ForceDespawn();

    /// The particle system of this object, found when the component is created.
    Engine::Ref<Engine::ParticleSystem> GetParticles() const { return particles; }
    void SetParticles(Engine::Ref<Engine::ParticleSystem> system);

protected:
    /// Throws Error, in a sentence, without a particle system on its object.
    void Created() override;

private:
    void OnParticlesStopped();

    Engine::Ref<Engine::ParticleSystem> particles;
};

/// One pooled instance of the effect at a world point, without a parent, turned to look along `direction` with world
/// up as its up; a zero direction looks up. An empty template spawns nothing.
void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position,
                       Engine::Vector3 direction);
/// The same, unturned.
void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position);
/// The same, turned as given, such as to match a transform's whole rotation.
void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position,
                       Engine::Quaternion rotation);

/// Puts a hit effect and a stop effect on a projectile of the combat toolkit: one pooled instance where it hits each
/// receiver and one where it stops, each looking along the located normal.
class ProjectileEffectsSpawner final : public Engine::Component {
public:
    using Notifier = Toolkit::IProjectileHitsNotifier<Toolkit::AttackReceiver, Engine::Transform>;

    static void Describe(Engine::TypeBuilder<ProjectileEffectsSpawner>& type) {
        type.Field("hitFx", &ProjectileEffectsSpawner::hitFx).Field("stopFx", &ProjectileEffectsSpawner::stopFx);
    }

    Engine::Template<DespawnParticles> hitFx;
    Engine::Template<DespawnParticles> stopFx;

protected:
    /// Throws Error, in a sentence, when its object carries no projectile that tells its hits and stops.
    void Created() override;

private:
    void OnHit(Engine::Ref<Toolkit::NonTypedProjectile> projectile,
               const Toolkit::LocatorResult<Toolkit::AttackReceiver>& located);
    void OnStop(Engine::Ref<Toolkit::NonTypedProjectile> projectile,
                const Toolkit::LocatorResult<Engine::Transform>& located);
};

}  // namespace Kestrova::Vortane::Game
