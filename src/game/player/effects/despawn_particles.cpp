/*
 * Spawns pooled effects and hands them back when they are done. DespawnParticles listens to its
 * particle system from creation on, and either that system's Stopped event or ForceDespawn returns
 * the object to the current pool. The SpawnPooledEffect overloads differ in how the instance is
 * turned, and ProjectileEffectsSpawner calls the one that takes a direction with the normals its
 * projectile's hits and stops report.
 */
#include "game/player/effects/despawn_particles.h"

#include "engine/assets/pool.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

void DespawnParticles::Created() {
    auto* system = GetComponent<Engine::ParticleSystem>();
    if (system == nullptr) {
        throw Engine::Error(Engine::Format(
            "The pooled effect '{0}' has no ParticleSystem beside its DespawnParticles, so it would never go back to "
            "its pool: give its root one, as long as its longest particles live.",
            GetObject().GetName()));
    }
    SetParticles(Engine::Ref<Engine::ParticleSystem>(system));
}

void DespawnParticles::SetParticles(Engine::Ref<Engine::ParticleSystem> system) {
    // The former system is let go first, so its stop can no longer return this object once another
    // system is followed. Setting the same system again also leaves one listener instead of two.
    if (particles) {
        particles->Stopped.Remove(this, &DespawnParticles::OnParticlesStopped);
    }
    particles = system;
    if (particles) {
        // Set together with the listener, because the automatic return to the pool depends on this
        // callback.
        particles->stopAction = Engine::ParticleStopAction::Callback;
        particles->Stopped.Add(this, &DespawnParticles::OnParticlesStopped);
    }
}

void DespawnParticles::Stop() {
    if (particles) {
        particles->Stop();
    }
}

void DespawnParticles::ForceDespawn() {
    Engine::Pool::Current().Despawn(GetObject());
}

void DespawnParticles::OnParticlesStopped() {
    Engine::Pool::Current().Despawn(GetObject());
}

void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position,
                       Engine::Vector3 direction) {
    if (!effect) {
        return;
    }
    // The dot product is the squared length, so the limit is a length of 0.00001. A direction of
    // (0, 0, 0.001) gives 0.000001 and is kept, while a zero vector has no direction to look along
    // and is replaced by up.
    const Engine::Vector3 forward = glm::dot(direction, direction) < 1e-10F ? Engine::Vector3Up() : direction;
    Engine::Pool::Current().Spawn(effect, {.position = position, .rotation = Engine::LookRotation(forward)});
}

void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position) {
    if (effect) {
        Engine::Pool::Current().Spawn(effect, {.position = position, .rotation = Engine::QuaternionIdentity()});
    }
}

void SpawnPooledEffect(const Engine::Template<DespawnParticles>& effect, Engine::Vector3 position,
                       Engine::Quaternion rotation) {
    if (effect) {
        Engine::Pool::Current().Spawn(effect, {.position = position, .rotation = rotation});
    }
}

void ProjectileEffectsSpawner::Created() {
    // Looked up by interface, so the concrete projectile type does not matter as long as it sits
    // on this same object.
    Notifier* target = GetObject().GetComponent<Notifier>();
    if (target == nullptr) {
        throw Engine::Error(Engine::Format(
            "The projectile effects spawner on '{0}' finds no projectile beside it: put it on the projectile's object.",
            GetObject().GetName()));
    }
    target->OnHit().Add(this, &ProjectileEffectsSpawner::OnHit);
    target->OnStop().Add(this, &ProjectileEffectsSpawner::OnStop);
}

void ProjectileEffectsSpawner::OnHit(Engine::Ref<Toolkit::NonTypedProjectile> /*projectile*/,
                                     const Toolkit::LocatorResult<Toolkit::AttackReceiver>& located) {
    SpawnPooledEffect(hitFx, located.position, located.normal);
}

void ProjectileEffectsSpawner::OnStop(Engine::Ref<Toolkit::NonTypedProjectile> /*projectile*/,
                                      const Toolkit::LocatorResult<Engine::Transform>& located) {
    SpawnPooledEffect(stopFx, located.position, located.normal);
}

}  // namespace Kestrova::Vortane::Game
