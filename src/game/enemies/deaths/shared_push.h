#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/deaths/shared_range.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// The model jump: the ragdoll thrown upward at a random tilt and heading, with a randomly varied strength.
struct ModelJump {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("applyForceOnTransform", &ModelJump::applyForceOnTransform)
            .Field("forceMode", &ModelJump::forceMode)
            .Field("forceAmount", &ModelJump::forceAmount)
            .Field("forceDeflection", &ModelJump::forceDeflection)
            .Field("forceAngleRange", &ModelJump::forceAngleRange);
    }

    /// Draws the tilt, the heading and the strength in that order and pushes the ragdoll at the enemy's position;
    /// nothing without `applyForceOnTransform`.
    void PerformModelJumping(EnemyCharacterView& enemy) const;
    struct Jump {
        /// A unit vector, off the vertical by the tilt.
        Engine::Vector3 direction;
        float strength = 0.0F;
    };
    /// Draws a jump as above, whatever `applyForceOnTransform` says.
    Jump DrawJump() const;

    bool applyForceOnTransform = true;
    Engine::ForceMode forceMode = Engine::ForceMode::VelocityChange;
    float forceAmount = 10.0F;
    /// The largest relative deviation from `forceAmount`.
    float forceDeflection = 0.25F;
    /// Degrees away from straight up.
    FloatRange forceAngleRange{15.0F, 40.0F};
};

/// The push that throws a finished body over backwards: at the middle of its bounds, toward world back (whatever
/// the enemy faces), with the ragdoll's own force type.
void PushBodyBack(EnemyCharacterView& enemy);

}  // namespace Kestrova::Vortane::Game
