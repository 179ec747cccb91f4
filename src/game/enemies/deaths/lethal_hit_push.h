#pragma once

#include "engine/core/math.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EntityAffectsTarget;

/// Where, and which way, the hit that killed an enemy throws its body.
struct LethalHitPush {
    Engine::Vector3 point{0.0F};
    Engine::Vector3 direction{0.0F};
};

/// The point and direction of the enemy's last initial hit when that hit was lethal; otherwise, as for a death by a
/// damage tick, the centre of the enemy's rendered bounds and its backward axis.
LethalHitPush FindLethalHitPush(const EnemyCharacterView& enemy);
/// The same, with the hits recorded by `hits` in place of the enemy's own receiver; none gives the fallback.
LethalHitPush FindLethalHitPush(const EnemyCharacterView& enemy, const EntityAffectsTarget* hits);

/// The direction moved toward `target` by `amount`, clamped to [0, 1], component by component; not normalised.
Engine::Vector3 BendPushDirection(Engine::Vector3 direction, Engine::Vector3 target, float amount);

}  // namespace Kestrova::Vortane::Game
