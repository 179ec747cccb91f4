#pragma once

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

class EnemyEffectsStarter;
class IEffectStateFactory;

/// The second death state that a death adds to its enemy itself and hands over to at its end, past the allowance
/// check: a sink state of a death still moves on to it.
class SecondDeathState {
public:
    /// Makes the state beside `self` (under the same parent), binds it to the enemy and adds it to the starter
    /// found on `self` or above it. Call it once, when `self` first starts.
    void Add(EntityEffectsState& self, IEffectStateFactory& factory,
             const Engine::Template<EntityEffectsState>& second);
    /// Queues the first available state with the template's id; nothing when the enemy is gone or none bears it.
    void Fire(const Engine::Template<EntityEffectsState>& second) const;

private:
    Engine::Ref<EnemyEffectsStarter> effectsStarter;
};

}  // namespace Kestrova::Vortane::Game
