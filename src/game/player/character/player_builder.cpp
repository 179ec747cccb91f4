/*
 * Builds players from two factories, one for levels and one for the crafting scene, and passes
 * each new player through Place for its parent and base health. The level overload then adds what
 * depends on the level and on the stored weapon.
 */
#include "game/player/character/player_builder.h"

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "game/player/arsenal/player_arsenal.h"

namespace Kestrova::Vortane::Game {

PlayerCharacterView& PlayerBuilder::CreateNewInstance(Engine::Transform* parent) {
    return Place(defaultFactory->Create({}), parent);
}

PlayerCharacterView& PlayerBuilder::CreateNewInstance(const Level& level, Engine::Transform* parent) {
    // Picked before the factory runs, so a failure leaves no half-built player in the scene.
    const std::optional<CraftedWeapon> crafted = craftedWeaponProvider->PickStoredWeapon();
    if (!crafted) {
        throw Engine::Error(
            "A level player was asked for while no crafted weapon is stored: store the crafted or rewarded weapon "
            "before the level starts.");
    }
    PlayerCharacterView& player = Place(defaultFactory->Create({}), parent);
    // This must follow Place, which sets the base maximum health and would overwrite the level's
    // own value.
    if (level.Config && level.Config->PlayerSpecifications.UseCustomMaxHealth()) {
        player.GetDamageHandler().SetMaxHealth(level.Config->PlayerSpecifications.MaxHealth, true);
    }
    const std::vector<std::string> weapons{crafted->Id};
    // The one crafted weapon fills both lists.
    player.GetWeaponSelector().AddOnInit(weapons, weapons);
    return player;
}

PlayerCharacterView& PlayerBuilder::CreateInstanceForCraftScene(Engine::Transform* parent) {
    return Place(craftingSceneFactory->Create({}), parent);
}

PlayerCharacterView& PlayerBuilder::Place(PlayerCharacterView& player, Engine::Transform* parent) const {
    // Without a parent the player stays where the factory put it.
    if (parent != nullptr) {
        player.GetObject().SetParent(&parent->GetObject(), true);
    }
    player.GetDamageHandler().SetMaxHealth(configurationProvider->BaseConfiguration.MaxHealth, true);
    return player;
}

}  // namespace Kestrova::Vortane::Game
