#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/enemies/deaths/shared_push.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/arsenal/base_hand_states.h"
#include "game/player/character/player_character_view.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// The dead enemy is changed into an object: a model picked at random stands where it stood, grows from a small
/// size to its height and may hop away, while the enemy itself is switched off beneath it. The enemy stays in it
/// for good; the model stays in the scene with the enemy under it.
class TransformingDeathState final : public Effects::DeadState, public ModelJump {
public:
    static void Describe(Engine::TypeBuilder<TransformingDeathState>& type);

    /// The dead face and the cleared completion, then the transformation.
    Engine::Task<> Enter() override;
    /// Ends when the growth has ended and the hop's time has passed; quietly when the enemy is gone meanwhile, and
    /// the model then goes with it.
    Engine::Task<> PerformDeathSequence();
    /// The model's final local scale: with `dependingEnemySize` as high as the box times `scaleMultiplier`,
    /// otherwise its own scale times `scaleMultiplier`. Throws Error for a flat model.
    Engine::Vector3 CalculateTargetScale(const MagicallyTransformedModel& instance,
                                         const Engine::Bounds& targetSizeBounds) const;
    /// Throws the body once and gives the hop's two seconds of real time; at once, without a throw, when
    /// `applyForceOnTransform` is off.
    Engine::Task<> PerformModelJumping(Engine::Rigidbody& rBody);
    /// One pooled instance at the bottom centre of the box.
    static void SpawnTransformationEffect(const Engine::Template<DespawnParticles>& fxPrefab,
                                          const Engine::Bounds& targetBounds);

    /// At least one; each must have a height when `dependingEnemySize` is set.
    std::vector<Engine::Template<MagicallyTransformedModel>> targetModelsPrefabs;
    /// Where the model stands in the enemy's box, per axis from its minimum (0) to its maximum (1).
    Engine::Vector3 spawnPositionPivot{0.5F, 0.0F, 0.5F};
    // The throw's applyForceOnTransform, forceAmount, forceDeflection and forceAngleRange are the model jump's.
    bool dependingEnemySize = true;
    Engine::Vector3 initialScale{0.1F};
    float scaleMultiplier = 1.0F;
    /// Seconds.
    float scalingDuration = 0.25F;
    Engine::Ease scalingEase = Engine::Ease::Linear;
    Engine::Template<DespawnParticles> baseEffect;
};

}  // namespace Kestrova::Vortane::Game
