/*
 * Maps the enemy's health to a speed cap and an animator value through a table of bands. Created
 * sorts the table, Start subscribes to damage and applies the first result, and each damage event
 * applies it again. The lookup takes the first match, so it depends on the ascending order made in
 * Created.
 */
#include "game/enemies/character/entity_speed_binder.h"

#include <algorithm>
#include <utility>

#include "engine/scene/object.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"

namespace Kestrova::Vortane::Game {

void EntitySpeedBinder::Describe(Engine::TypeBuilder<EntitySpeedBinder>& type) {
    type.Field("movement", &EntitySpeedBinder::movement)
        .Field("animator", &EntitySpeedBinder::animator)
        .Field("damageHandler", &EntitySpeedBinder::damageHandler)
        .Field("bindingRules", &EntitySpeedBinder::bindingRules);
}

void EntitySpeedBinder::Created() {
    // An insertion keeps equal thresholds in their authored order; the lists hold a few bands.
    for (std::size_t next = 1; next < bindingRules.size(); ++next) {
        // The strict comparison stops at an equal threshold, which is what keeps ties in order.
        for (std::size_t at = next; at > 0 && bindingRules[at].normalizedHealth < bindingRules[at - 1].normalizedHealth;
             --at) {
            std::swap(bindingRules[at], bindingRules[at - 1]);
        }
    }
}

void EntitySpeedBinder::Start() {
    if (DamageHandler* health = damageHandler.Get()) {
        health->OnDamageTaken.Add(this, [this](const HandledDamageInfo& /*info*/) { UpdateView(); });
    }
    EntityMovement* moved = movement.Get();
    StandardEnemyAnimator* animated = animator.Get();
    if (moved != nullptr && animated != nullptr) {
        // A model scaled to 2 gets a base multiplier of 0.5; a scale of 0 falls back to 1 rather
        // than dividing by zero.
        const float scale = animated->GetTransform().GetLocalScale().x;
        moved->SetBaseMovesSpeedMultiplier(scale != 0.0F ? 1.0F / scale : 1.0F);
    }
    UpdateView();
}

void EntitySpeedBinder::UpdateView() {
    const DamageHandler* health = damageHandler.Get();
    // Without a health component the enemy counts as unhurt.
    const float current = health != nullptr ? health->CurrentNormalizedHealth() : 1.0F;
    // Stays at 1 and 1, full health and an unreduced cap, when the list is empty or health lies
    // above the last band.
    HealthToSpeedBinding rule;
    const auto found =
        std::find_if(bindingRules.begin(), bindingRules.end(),
                     [current](const HealthToSpeedBinding& band) { return band.normalizedHealth >= current; });
    if (found != bindingRules.end()) {
        rule = *found;
    }
    if (StandardEnemyAnimator* animated = animator.Get()) {
        animated->SetNormalizedHealth(rule.normalizedHealth);
    }
    if (EntityMovement* moved = movement.Get()) {
        moved->maxSpeedMultiplier = rule.speedMultiplier;
    }
}

}  // namespace Kestrova::Vortane::Game
