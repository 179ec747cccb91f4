/*
 * Registers the types that make up the player: the character with its views and sounds, target
 * selection, hands, movement, trackers, weapons and hand states. Separate calls and chained ones
 * do the same work here, because every Add goes to the one registry passed in. The standard hand
 * states are added by a function of their own, called partway through with that same registry.
 */
#include "game/player/player_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/arsenal/base_hand_states.h"
#include "game/player/arsenal/cast_hand_states.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/arsenal/standard_hand_states.h"
#include "game/player/character/hands_effects.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_movement.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/character/player_target_selector.h"
#include "game/player/character/player_trackers.h"

namespace Kestrova::Vortane::Game {

void AddPlayerTypes(Engine::TypeRegistry& registry) {
    registry.Add<PlayerCharacter>();
    registry.Add<PlayerCharacterView>();
    registry.Add<PlayerAffectsTargetView>();
    registry.Add<PlayerSounds>();
    registry.Add<PlayerTargetSelector>();
    registry.Add<DefaultPlayerPrefabSettings>();
    registry.Add<CraftingScenePlayerPrefabSettings>();
    registry.Add<PlayerTapControl>();
    registry.Add<HandsAnimator>();
    registry.Add<CharacterHandsView>();
    registry.Add<HandsEffectsView>();
    registry.Add<SelectedSkinSwitcher>();
    registry.Add<PlayerMovementSettings>();
    registry.Add<PlayerMovementExecutor>();
    registry.Add<PointsTracker>();
    registry.Add<PlayerMoveTracker>();
    registry.Add<PlayerWeapon>();
    registry.Add<WeaponSwapTransition>();
    registry.Add<PlayerArsenal>();
    registry.Add<PlayerWeaponSelector>();
    // Hand state types are thus added in two places: through this call and in the chains below.
    // Look in both before adding another, so that it is neither left out nor added twice.
    AddStandardHandStateTypes(registry);
    registry.Add<BaseState>().Add<BaseWeaponHandsState>().Add<ArmsChangeGunState>();
    registry.Add<WebView>().Add<MagicallyTransformedModel>();
    registry.Add<CastWeaponHandsState>().Add<HandGunWeaponHandState>().Add<MoneyGunView>();
}

}  // namespace Kestrova::Vortane::Game
