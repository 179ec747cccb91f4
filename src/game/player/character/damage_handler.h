#pragma once

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// The health before and after one accepted piece of damage.
struct HandledDamageInfo {
    int FromHealth = 0;
    int ToHealth = 0;
};

/// The health of anything that can be damaged: the player, the enemies, chests, obstacles and damage triggers. It
/// takes bare amounts of damage; what an attack means is up to whoever calls it.
class DamageHandler final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DamageHandler>& type) {
        type.Field("maxHealth", &DamageHandler::maxHealth)
            .Field("normalizedStartHealth", &DamageHandler::normalizedStartHealth);
    }

    /// Raised after every accepted damage.
    Engine::Event<HandledDamageInfo> OnDamageTaken;
    /// Raised once, after the damage that leaves the health at 0.
    Engine::Event<> OnDeath;

    /// Takes at most the remaining health; true when anything was taken. The damage event comes first, then the
    /// death event when the health is gone after its listeners ran.
    bool HandleDamage(int damageAmount);
    /// With `currentIsRelative` the health keeps its share of the maximum, rounded up so that the living stay
    /// alive. Raises nothing.
    void SetMaxHealth(int newAmount, bool currentIsRelative);

    int CurrentHealth() const { return currentHealth; }
    float CurrentNormalizedHealth() const { return static_cast<float>(currentHealth) / static_cast<float>(maxHealth); }
    int MaxHealth() const { return maxHealth; }

    int maxHealth = 100;
    float normalizedStartHealth = 1.0F;

protected:
    void Created() override;

private:
    int currentHealth = 0;
};

}  // namespace Kestrova::Vortane::Game
