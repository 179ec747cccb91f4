/*
 * Spawns particle systems under its object and tracks them by number, so callers hold an id
 * instead of a pointer. Timed spawns go through the plain spawn and then schedule RemoveParticles
 * with that id. The map holds weak references that are checked on each use, since an effect can be
 * destroyed elsewhere.
 */
#include "toolkit/view/particles_placeholder.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Toolkit {

int ParticlesPlaceholder::nextParticleId = 0;

int ParticlesPlaceholder::SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles) {
    Engine::ParticleSystem& instance = particles.Instantiate({.parent = &GetObject()});
    const int id = nextParticleId++;
    identifiedParticles[id] = instance;
    return id;
}

int ParticlesPlaceholder::SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles, float duration) {
    const int id = SpawnParticles(particles);
    // Captures the id and not the instance: if the effect was removed by hand beforehand, the late
    // call finds no entry and returns false.
    destroyTweens.push_back(Engine::Tween::DelayedCall(duration, [this, id] { RemoveParticles(id); })
                                .SetUpdate(Engine::UpdateMode::RealTime)
                                .SetTarget(GetObject()));
    return id;
}

Engine::ParticleSystem* ParticlesPlaceholder::GetParticles(int instanceId) const {
    const auto found = identifiedParticles.find(instanceId);
    if (found == identifiedParticles.end()) {
        Engine::Log::Error("There's no particles instance with id: {0}", instanceId);
        return nullptr;
    }
    return found->second.Get();
}

bool ParticlesPlaceholder::RemoveParticles(int instanceId) {
    const auto found = identifiedParticles.find(instanceId);
    if (found == identifiedParticles.end()) {
        return false;
    }
    Engine::ParticleSystem* instance = found->second.Get();
    if (instance == nullptr) {
        // Destroyed elsewhere: the id stays recorded.
        return false;
    }
    Engine::Destroy(instance->GetObject());
    identifiedParticles.erase(found);
    return true;
}

// The delayed calls hold a bare this, so pending ones are killed before the component goes away.
void ParticlesPlaceholder::Destroyed() {
    for (const Engine::Tween& removal : destroyTweens) {
        removal.Kill();
    }
    destroyTweens.clear();
}

}  // namespace Kestrova::Vortane::Toolkit
