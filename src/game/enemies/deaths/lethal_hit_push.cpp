/*
 * Picks the point and direction for throwing a killed enemy's body, and lets callers bend that
 * direction toward another.
 */
#include "game/enemies/deaths/lethal_hit_push.h"

#include <algorithm>

#include "framework/tools/extensions.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_affects_target.h"

namespace Kestrova::Vortane::Game {

using Engine::Vector3;

LethalHitPush FindLethalHitPush(const EnemyCharacterView& enemy) {
    return FindLethalHitPush(enemy, enemy.characterAffectTarget.Get());
}

LethalHitPush FindLethalHitPush(const EnemyCharacterView& enemy, const EntityAffectsTarget* hits) {
    // The fallback is filled in first, and replaced only when the last initial attack was lethal
    // and also left a hit to read.
    LethalHitPush push{Framework::GetBounds(enemy.GetObject()).centre, -enemy.GetTransform().GetForward()};
    if (const EntityAffectsTarget* target = hits) {
        const auto& [lethal, hit] = target->LastInitialAttackTaken();
        if (lethal && hit) {
            push = {hit->point, hit->direction};
        }
    }
    return push;
}

Vector3 BendPushDirection(Vector3 direction, Vector3 target, float amount) {
    // Halfway from (1, 0, 0) to (0, 1, 0) gives (0.5, 0.5, 0), whose length is about 0.71.
    const float t = std::clamp(amount, 0.0F, 1.0F);
    return direction + (target - direction) * t;
}

}  // namespace Kestrova::Vortane::Game
