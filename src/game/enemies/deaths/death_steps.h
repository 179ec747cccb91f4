#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/particles/particle_system.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EnemyEffectsView;

/// Particles at both elbows, the head and the body of an enemy, each only when its template is set; the effects view
/// remembers them for removal.
void SpawnBodyParticles(EnemyEffectsView& view, const Engine::Template<Engine::ParticleSystem>& shoulders,
                        const Engine::Template<Engine::ParticleSystem>& head,
                        const Engine::Template<Engine::ParticleSystem>& body);

/// Plays one of the names at random on the enemy's animator at once, waits a frame, then waits the length of the
/// state it is in divided by `divisor`. Whether the enemy is still there at the end. Throws Error on an empty list.
Engine::Task<bool> PlayDeathAnimation(Engine::Ref<EnemyCharacterView> enemy, const std::vector<std::string>& names,
                                      float divisor = 1.0F);

}  // namespace Kestrova::Vortane::Game
