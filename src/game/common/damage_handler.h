#pragma once

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// The health before and after one accepted piece of damage.
struct HandledDamageInfo {
    int FromHealth = 0;
    int ToHealth = 0;

    bool operator==(const HandledDamageInfo&) const = default;
};

/// The health of anything that can be hurt: the player, enemies, chests and obstacles. It takes bare amounts of
/// damage, never falls below 0 and takes nothing once it is there.
class DamageHandler final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DamageHandler>& type);

    /// Raised after every accepted damage.
    Engine::Event<HandledDamageInfo> OnDamageTaken;
    /// Raised after the damage event when accepted damage leaves the health at 0.
    Engine::Event<> OnDeath;

    /// Takes at most the health that is left; false when nothing was taken (no health left, or damage below 1).
    bool HandleDamage(int damageAmount);
    /// With `currentIsRelative`, the current health keeps its ratio to the maximum, rounded up. Raises nothing.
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
    bool deathRaised = false;
};

}  // namespace Kestrova::Vortane::Game
