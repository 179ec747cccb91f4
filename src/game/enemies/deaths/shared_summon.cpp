#include "game/enemies/deaths/shared_summon.h"

#include "engine/physics/physics.h"

namespace Kestrova::Vortane::Game {

namespace {

/// How far above the point the ray starts: a body sinks a little into the mesh of the ground it stands on.
constexpr float aboveFeet = 0.1F;

}  // namespace

std::optional<Engine::RaycastHit> FindGroundBelow(Engine::Vector3 point, float distance, Engine::LayerMask ground) {
    return Engine::Physics::Current().Raycast(point + Engine::Vector3Up() * aboveFeet, -Engine::Vector3Up(),
                                              distance + aboveFeet, ground, Engine::QueryTriggers::Collide);
}

}  // namespace Kestrova::Vortane::Game
