/*
 * Makes weapons from ids: the factory asks the loader for a template, instantiates it under the
 * parent and binds it to the player. The loader keeps loaded templates together with the handles
 * that hold their assets, until ReleaseAll drops both. InitWith completes a weapon, and it has to
 * run before the first swap, because the hand state and the transition demand the references it
 * sets.
 */
#include "game/player/arsenal/player_weapon.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "game/common/required.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

void PlayerWeapon::Describe(Engine::TypeBuilder<PlayerWeapon>& type) {
    type.Field("id", &PlayerWeapon::id)
        .Field("stateTransition", &PlayerWeapon::stateTransition)
        .Field("state", &PlayerWeapon::state)
        .Field("stackingType", &PlayerWeapon::stackingType)
        .Field("isCompletable", &PlayerWeapon::isCompletable);
}

void PlayerWeapon::InitWith(PlayerCharacterView& characterView) {
    GetState().SetCharacterView(characterView);
    // The transition gets the animator directly, as it has no character view to ask.
    GetStateTransition().handsAnimator = characterView.GetHandsView().GetHandsAnimator();
}

WeaponSwapTransition& PlayerWeapon::GetStateTransition() const {
    return Required(stateTransition, *this, "swap transition");
}

HandsState& PlayerWeapon::GetState() const {
    return Required(state, *this, "hand state");
}

Engine::Task<Engine::Template<PlayerWeapon>> PlayerWeaponsLoader::LoadWeapon(std::string weaponId) {
    for (const Engine::Template<PlayerWeapon>& loaded : weapons) {
        // Compares the template's own id, while a load goes by catalogue key. The two must be
        // equal for a loaded template to be found again; otherwise each request loads anew.
        if (loaded->GetId() == weaponId) {
            co_return loaded;
        }
    }
    const Engine::Template<PlayerWeapon> loaded =
        co_await AddressableLoader->LoadAndCountRefAsync<PlayerWeapon>(weaponId, heldReferencesWeapons);
    // A failed load is not remembered, so the next request for that id tries again.
    if (loaded) {
        weapons.push_back(loaded);
    }
    co_return loaded;
}

void PlayerWeaponsLoader::ReleaseAll() {
    // The templates are let go before the handles that keep their assets loaded.
    weapons.clear();
    AddressableLoader->ReleaseAll(heldReferencesWeapons);
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerWeaponFactory::Create(std::string weaponId,
                                                                    Engine::Ref<Engine::Transform> parent,
                                                                    Engine::Ref<PlayerCharacterView> characterView) {
    const Engine::Template<PlayerWeapon> weaponTemplate = co_await weaponsLoader->LoadWeapon(weaponId);
    if (!weaponTemplate) {
        throw Engine::Error(Engine::Format("The weapon \"{0}\" has no template that loads.", weaponId));
    }
    // The parent and the character view are dereferenced only after the load, so both must still
    // exist when it ends.
    co_return Create(weaponTemplate, *parent, *characterView);
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerWeaponFactory::PreloadAndCreate(
    std::string weaponId, Engine::Ref<Engine::Transform> parent, Engine::Ref<PlayerCharacterView> characterView) {
    // Does the same as Create: nothing is loaded ahead, and the weapon is made as part of the
    // task.
    return Create(std::move(weaponId), parent, characterView);
}

PlayerWeapon& PlayerWeaponFactory::Create(const Engine::Template<PlayerWeapon>& weaponTemplate,
                                          Engine::Transform& parent, PlayerCharacterView& characterView) {
    PlayerWeapon& weapon = weaponTemplate.Instantiate({.parent = &parent.GetObject(), .keepWorldPlacement = true});
    // Bound before the weapon is returned, so callers never receive one without its player.
    weapon.InitWith(characterView);
    return weapon;
}

}  // namespace Kestrova::Vortane::Game
