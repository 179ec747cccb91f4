/*
 * Loads enemy templates through a shared cache, places instances in the scene, and gives each new
 * enemy the effect states of the last crafted weapon. It also answers lookups in the replacement
 * settings, where the first match wins.
 */
#include "game/enemies/character/enemy_factory.h"

#include "engine/scene/object.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Template;

Task<Template<EnemyCharacterView>> EnemyLoader::Load(std::string enemyId) {
    return enemies.Load(*addressableLoader, enemyId);
}

void EnemyLoader::ReleaseAll() {
    enemies.ReleaseAll(*addressableLoader);
}

// Both parameters are taken by value because the coroutine suspends and a caller's reference could
// be gone on resuming. The parent is dereferenced only after the load, so it must still exist
// then.
Task<Ref<EnemyCharacterView>> EnemyFactory::Create(std::string enemyType, Ref<Engine::Transform> parent) {
    const Template<EnemyCharacterView> loaded = co_await enemyLoader->Load(std::move(enemyType));
    const Ref<EnemyCharacterView> enemy = &loaded.Instantiate({.parent = &parent->GetObject(), .inject = true});
    // Read after the load, so a weapon crafted while the template was loading counts.
    const ICraftedWeaponProvider* crafted = craftedWeaponProvider.Get();
    if (crafted != nullptr && crafted->LastCraftedWeapon()) {
        // The enemy is already under its parent while this waits, so other code can meet it before
        // its states are added.
        const std::vector<Ref<EntityEffectsState>> states = co_await effectStateFactory->CreateStatesFor(
            crafted->LastCraftedWeapon()->Id, enemy, &enemy->GetTransform());
        EnemyEffectsStarter& starter = *enemy->effectsStarter;
        for (const Ref<EntityEffectsState>& state : states) {
            starter.AddEffect(*state);
        }
    }
    co_return enemy;
}

void EnemyReplacementSettings::Describe(Engine::TypeBuilder<EnemyReplacementSettings>& type) {
    type.Field("idMappings", &EnemyReplacementSettings::idMappings)
        .Field("characters", &EnemyReplacementSettings::characters);
}

Template<EnemyCharacterView> EnemyReplacementSettings::GetCharacter(std::string_view id) const {
    for (const Template<EnemyCharacterView>& character : characters) {
        // Empty entries are passed over before the id is read from the template itself, without
        // making an instance.
        if (character && character->Id() == id) {
            return character;
        }
    }
    return {};
}

bool EnemyReplacementSettings::ContainsIdFor(std::string_view fromId, std::string& toId) const {
    for (const EnemyIdMapping& mapping : idMappings) {
        if (mapping.fromId == fromId) {
            toId = mapping.toId;
            return true;
        }
    }
    // Cleared so that a string reused by the caller does not keep an earlier result.
    toId.clear();
    return false;
}

}  // namespace Kestrova::Vortane::Game
