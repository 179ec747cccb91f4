/*
 * Empties the engine's current pool and hands back a task that is already complete.
 */
#include "game/player/effects/particle_commands.h"

#include "engine/assets/pool.h"

namespace Kestrova::Vortane::Game {

Engine::Task<> DespawnParticlesCommand::Execute() {
    Engine::Pool::Current().Clear();
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
