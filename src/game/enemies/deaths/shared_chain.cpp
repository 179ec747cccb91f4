/*
 * Creates a follow-up death state beside the first one, registers it with the enemy's starter and
 * later fires it by the template's id.
 */
#include "game/enemies/deaths/shared_chain.h"

#include "engine/scene/object.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_starter.h"

namespace Kestrova::Vortane::Game {

void SecondDeathState::Add(EntityEffectsState& self, IEffectStateFactory& factory,
                           const Engine::Template<EntityEffectsState>& second) {
    effectsStarter = self.GetObject().GetComponentInParent<EnemyEffectsStarter>(true);
    EntityEffectsState& state = factory.Create(second, *self.GetTransform().GetParent());
    // Bound before it is registered, so the starter is handed a state that already knows its
    // enemy.
    if (EnemyCharacterView* enemy = self.CharacterView()) {
        state.Initialize(*enemy);
    }
    if (EnemyEffectsStarter* starter = effectsStarter.Get()) {
        starter->AddEffect(state);
    }
}

void SecondDeathState::Fire(const Engine::Template<EntityEffectsState>& second) const {
    // Does nothing if Add found no starter or it has since gone.
    if (EnemyEffectsStarter* starter = effectsStarter.Get()) {
        starter->TryFireEffectState(second->GetStateId(), true);
    }
}

}  // namespace Kestrova::Vortane::Game
