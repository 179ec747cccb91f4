#include "game/common/damage_handler.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Vortane::Game {

void DamageHandler::Describe(Engine::TypeBuilder<DamageHandler>& type) {
    type.Field("maxHealth", &DamageHandler::maxHealth)
        .Field("normalizedStartHealth", &DamageHandler::normalizedStartHealth);
}

void DamageHandler::Created() {
    currentHealth = static_cast<int>(std::ceil(normalizedStartHealth * static_cast<float>(maxHealth)));
}

bool DamageHandler::HandleDamage(int damageAmount) {
    const int clipped = std::min(damageAmount, currentHealth);
    if (clipped < 1) {
        return false;
    }
    const int fromHealth = currentHealth;
    currentHealth = fromHealth - clipped;
    OnDamageTaken.Raise({.FromHealth = fromHealth, .ToHealth = currentHealth});
    // Read again: a listener may have changed it. A listener that dealt damage of its own has already told the
    // death, which is told once.
    if (currentHealth <= 0 && !deathRaised) {
        deathRaised = true;
        OnDeath.Raise();
    }
    return true;
}

void DamageHandler::SetMaxHealth(int newAmount, bool currentIsRelative) {
    const int oldCurrent = currentHealth;
    const int oldMax = maxHealth;
    maxHealth = newAmount;
    if (currentIsRelative) {
        currentHealth = static_cast<int>(
            std::ceil(static_cast<float>(oldCurrent) / static_cast<float>(oldMax) * static_cast<float>(newAmount)));
    }
}

}  // namespace Kestrova::Vortane::Game
