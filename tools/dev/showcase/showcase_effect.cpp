#include "dev/showcase/showcase_effect.h"

#include "engine/async/waits.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/effects/effects_starter.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Dev {

using Kestrova::Vortane::Game::EnemyCharacterView;

void ShowcaseEffect::Describe(Engine::TypeBuilder<ShowcaseEffect>& type) {
    type.Field("enemy", &ShowcaseEffect::enemy)
        .Field("stateId", &ShowcaseEffect::stateId)
        .Field("lethal", &ShowcaseEffect::lethal)
        .Field("delay", &ShowcaseEffect::delay)
        .Field("damage", &ShowcaseEffect::damage);
}

void ShowcaseEffect::Start() {
    (void)Play();
}

Engine::Routine ShowcaseEffect::Play() {
    co_await Engine::Seconds(delay);
    EnemyCharacterView& target = *enemy;
    Kestrova::Vortane::Toolkit::InitialAttack blow;
    blow.damage = lethal ? 100000 : damage;
    blow.types = {Kestrova::Vortane::Toolkit::AttackModifierType::Base};
    blow.point = target.GetBounds().centre;
    blow.direction = -target.GetTransform().GetForward();
    target.characterAffectTarget->InitialAffectWith(blow);
    target.effectsStarter->TryFireEffectState(stateId, true);
}

}  // namespace Kestrova::Dev
