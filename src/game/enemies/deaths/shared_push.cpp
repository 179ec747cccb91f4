#include "game/enemies/deaths/shared_push.h"

#include "engine/core/math.h"
#include "game/enemies/character/enemy_character_view.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Vector3;

void ModelJump::PerformModelJumping(EnemyCharacterView& enemy) const {
    if (!applyForceOnTransform) {
        return;
    }
    Engine::Random& random = Toolkit::ViewRandom();
    const float tilt = random.Range(forceAngleRange.x, forceAngleRange.y);
    const float heading = random.Range(0.0F, 360.0F);
    const float deflection = random.Range(-forceDeflection, forceDeflection);
    Vector3 direction = Engine::Euler({0.0F, 0.0F, tilt}) * Vector3(0.0F, 1.0F, 0.0F);
    direction = Engine::Euler({0.0F, heading, 0.0F}) * direction;
    enemy.ragdoll->Push(enemy.GetTransform().GetPosition(), direction, forceAmount * (1.0F + deflection), forceMode);
}

}  // namespace Kestrova::Vortane::Game
