/*
 * Turns a weapon id into effect states bound to an enemy. The loader looks the id up in the
 * settings and fetches the templates through a cache that keeps them until ReleaseAll; the factory
 * awaits them, makes instances under a parent, then names and initializes them. The death state
 * comes first in both lists, and the naming relies on that order.
 */
#include "game/enemies/effects/effect_state_loading.h"

#include <optional>

#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "game/common/field_markers.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Template;

void WeaponStates::Describe(Engine::TypeBuilder<WeaponStates>& type) {
    type.Field("weapon", &WeaponStates::weapon)
        .Mark(PlayerWeaponAttribute())
        .Field("deathState", &WeaponStates::deathState)
        .Field("state", &WeaponStates::state);
}

void WeaponStatesSettings::Describe(Engine::TypeBuilder<WeaponStatesSettings>& type) {
    type.Field("states", &WeaponStatesSettings::states);
}

const WeaponStates& WeaponStatesSettings::GetStatesFor(std::string_view weaponId) const {
    for (const WeaponStates& entry : states) {
        if (entry.weapon == weaponId) {
            return entry;
        }
    }
    throw Engine::Error(
        fmt::format("The weapon \"{0}\" has no entry in WeaponStatesSettings: add its death state there.", weaponId));
}

Task<std::vector<Template<EntityEffectsState>>> EffectStateLoader::LoadStatesForWeapon(std::string weaponId) {
    // A copy, so the keys stay valid across the awaits below whatever happens to the settings.
    const WeaponStates entry = weaponStatesSettings->GetStatesFor(weaponId);
    const Task<Template<EntityEffectsState>> death = LoadStatePrefab(entry.deathState);
    std::optional<Task<Template<EntityEffectsState>>> hit;
    if (!entry.state.empty()) {
        // Requested before the death state is awaited, so that this load need not wait for the
        // other to finish.
        hit = LoadStatePrefab(entry.state);
    }
    std::vector<Template<EntityEffectsState>> loaded;
    loaded.push_back(co_await death);
    if (hit) {
        loaded.push_back(co_await *hit);
    }
    co_return loaded;
}

Task<Template<EntityEffectsState>> EffectStateLoader::LoadStatePrefab(std::string stateId) {
    return states.Load(*addressableLoader, stateId);
}

void EffectStateLoader::ReleaseAll() {
    states.ReleaseAll(*addressableLoader);
}

EntityEffectsState& EffectStateFactory::Create(const Template<EntityEffectsState>& state, Engine::Transform& parent) {
    return state.Instantiate({.parent = &parent.GetObject(), .inject = true});
}

Task<std::vector<Ref<EntityEffectsState>>> EffectStateFactory::CreateStatesFor(std::string weaponId,
                                                                               Ref<EnemyCharacterView> enemy,
                                                                               Ref<Engine::Transform> parent) {
    // Nothing is made until every template is there, so a failed load leaves no partial set under
    // the parent.
    const std::vector<Template<EntityEffectsState>> templates =
        co_await effectStateLoader->LoadStatesForWeapon(std::move(weaponId));
    std::vector<Ref<EntityEffectsState>> made;
    made.reserve(templates.size());
    for (const Template<EntityEffectsState>& state : templates) {
        made.emplace_back(&Create(state, *parent));
    }
    // The loader's list holds at least the death state, so the front exists; a second element,
    // when there is one, is the hit state.
    made.front()->SetId(std::string(weaponDeathStateId));
    if (made.size() > 1) {
        made[1]->SetId(std::string(weaponStateId));
    }
    // A separate loop, so that all the weapon's states exist and carry their ids before the first
    // is bound to the enemy.
    for (const Ref<EntityEffectsState>& state : made) {
        state->Initialize(*enemy);
    }
    co_return made;
}

}  // namespace Kestrova::Vortane::Game
