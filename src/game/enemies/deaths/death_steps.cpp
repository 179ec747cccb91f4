/*
 * Holds two steps that death looks share: putting particles on the body and playing a random death
 * clip to its end.
 */
#include "game/enemies/deaths/death_steps.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "framework/utils/tools.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

void SpawnBodyParticles(EnemyEffectsView& view, const Engine::Template<Engine::ParticleSystem>& shoulders,
                        const Engine::Template<Engine::ParticleSystem>& head,
                        const Engine::Template<Engine::ParticleSystem>& body) {
    // One template serves both elbows, so a set template yields two particle systems.
    if (shoulders) {
        view.SpawnParticles(shoulders, *view.LeftElbowParticlesPlaceholder);
        view.SpawnParticles(shoulders, *view.RightElbowParticlesPlatPlaceholder);
    }
    if (head) {
        view.SpawnParticles(head, *view.HeadParticlesPlaceholder);
    }
    if (body) {
        view.SpawnParticles(body, *view.BodyParticlesPlaceholder);
    }
}

Engine::Task<bool> PlayDeathAnimation(Engine::Ref<EnemyCharacterView> enemy, const std::vector<std::string>& names,
                                      float divisor) {
    enemy->animator->GetAnimatorComponent()->Play(Framework::RandomElement(names, Toolkit::ViewRandom()));
    // The animator takes up the new state on its next update; without this frame the length read
    // below could still belong to the old clip.
    co_await Engine::NextFrame();
    if (!enemy) {
        co_return false;
    }
    // A clip of 2 s with a divisor of 1.25 is waited for 1.6 s. The divisor must be above 0.
    co_await Engine::Seconds(enemy->animator->GetAnimatorComponent()->GetCurrentStateLength() / divisor);
    co_return static_cast<bool>(enemy);
}

}  // namespace Kestrova::Vortane::Game
