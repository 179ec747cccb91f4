#pragma once

#include <string>
#include <vector>

namespace Engine {
class Content;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class WeaponStatesSettings;

/// The first weapon states asset under "Settings", where the game binds it from; null without one.
const WeaponStatesSettings* FindWeaponStates(Engine::Content& content);

/// The hit and death states that play can never reach, each as "file: field: reason". A state that an enemy of
/// "Characters" carries is reached when its id is its machine's default, a row of its hit tables picks it, a
/// weapon's entry in WeaponStatesSettings names it and one of that weapon's attacks is picked by the row of the id
/// that the weapon's states are given, or a reached state's template names its template (a state that hands over to
/// another). Every state that such an entry names must be a template with an effect state.
std::vector<std::string> ListEffectStateFaults(Engine::Content& content);

}  // namespace Kestrova::Vortane::Game
