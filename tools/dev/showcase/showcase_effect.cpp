/*
 * Waits, wakes one enemy and strikes it a single time, so that a chosen effect can be seen. The
 * list of blow types decides the path: when it is empty, a basic blow is dealt and the state named
 * by `stateId` is then started directly, and when it is filled, the blow is the last thing that
 * the routine does.
 */
#include "dev/showcase/showcase_effect.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/scene/object.h"
#include "game/enemies/character/baked_mesh_lod.h"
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
        .Field("damage", &ShowcaseEffect::damage)
        .Field("blowTypes", &ShowcaseEffect::blowTypes);
}

void ShowcaseEffect::Start() {
    (void)Play();
}

Engine::Routine ShowcaseEffect::Play() {
    co_await Engine::Seconds(delay);
    EnemyCharacterView& target = *enemy;
    // A test scene's enemies sleep as before their point, baked and still: wake the look and the pose.
    for (Kestrova::Vortane::Game::BakedMeshLod* lod :
         target.GetObject().GetComponentsInChildren<Kestrova::Vortane::Game::BakedMeshLod>(true)) {
        lod->Unbake();
    }
    if (Engine::Animator* animator = target.GetObject().GetComponentInChildren<Engine::Animator>(true)) {
        animator->SetEnabled(true);
    }
    Kestrova::Vortane::Toolkit::InitialAttack blow;
    // A lethal showing ignores `damage` altogether.
    blow.damage = lethal ? 100000 : damage;
    if (blowTypes.empty()) {
        blow.types = {Kestrova::Vortane::Toolkit::AttackModifierType::Base};
    } else {
        blow.types = blowTypes;
    }
    blow.point = target.GetBounds().centre;
    // The blow runs against the enemy's facing, as if struck from the front: one that looks along
    // (0, 0, 1) is hit along (0, 0, -1).
    blow.direction = -target.GetTransform().GetForward();
    target.characterAffectTarget->InitialAffectWith(blow);
    // The state is fired after the blow, so a lethal showing has dealt its damage before the
    // effect is asked for.
    if (blowTypes.empty()) {
        target.effectsStarter->TryFireEffectState(stateId, true);
    }
}

}  // namespace Kestrova::Dev
