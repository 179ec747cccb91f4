/*
 * Throws ragdolls in two ways, with a random upward jump tuned by data or with one fixed backward
 * push.
 */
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
    const Jump jump = DrawJump();
    enemy.ragdoll->Push(enemy.GetTransform().GetPosition(), jump.direction, jump.strength, forceMode);
}

ModelJump::Jump ModelJump::DrawJump() const {
    Engine::Random& random = Toolkit::ViewRandom();
    const float tilt = random.Range(forceAngleRange.x, forceAngleRange.y);
    const float heading = random.Range(0.0F, 360.0F);
    const float deflection = random.Range(-forceDeflection, forceDeflection);
    // Tilt first, then heading: turning the straight-up vector about the vertical axis before
    // tilting it would change nothing, and all jumps would lean the same way.
    Vector3 direction = Engine::Euler({0.0F, 0.0F, tilt}) * Vector3(0.0F, 1.0F, 0.0F);
    direction = Engine::Euler({0.0F, heading, 0.0F}) * direction;
    // A force of 10 with a deflection of 0.25 gives a strength between 7.5 and 12.5.
    return {direction, forceAmount * (1.0F + deflection)};
}

void PushBodyBack(EnemyCharacterView& enemy) {
    // A fixed strength: every death that ends this way throws the body alike.
    constexpr float backPushForce = 10.0F;
    enemy.ragdoll->Push(enemy.GetBounds().centre, Engine::Vector3Back(), backPushForce);
}

}  // namespace Kestrova::Vortane::Game
