#pragma once

#include <map>
#include <vector>

#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Kestrova::Vortane::Toolkit {

/// An anchor on a character that spawns particle effects under itself and removes them by the id it gave them.
/// Ids are unique across every placeholder of the process.
class ParticlesPlaceholder final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ParticlesPlaceholder>& type) { (void)type; }

    /// An instance of the template under this object, at the template's local placement; gives its id.
    int SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles);
    /// The same, removed after `duration` seconds of real time unless this object goes first.
    int SpawnParticles(const Engine::Template<Engine::ParticleSystem>& particles, float duration);
    /// The instance of that id; null, with a logged error, for an id that is not recorded.
    Engine::ParticleSystem* GetParticles(int instanceId) const;
    /// Destroys the instance and forgets its id; false when the id is not recorded or its instance is gone.
    bool RemoveParticles(int instanceId);

private:
    void Destroyed() override;

    static int nextParticleId;
    std::map<int, Engine::Ref<Engine::ParticleSystem>> identifiedParticles;
    std::vector<Engine::Tween> destroyTweens;
};

}  // namespace Kestrova::Vortane::Toolkit
