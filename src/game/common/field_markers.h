#pragma once

namespace Kestrova::Vortane::Game {

// Marks of designers' text fields for the settings editor, which offers the ids of that kind for them:
// `type.Field("enemyType", &EnemyPlaceholder::enemyType).Mark(EnemyTypeAttribute())`. They have no effect at run
// time.

/// A player weapon's id.
struct PlayerWeaponAttribute {};
/// An enemy kind's catalogue key.
struct EnemyTypeAttribute {};
/// A crystal's currency name.
struct CrystalAttribute {};

}  // namespace Kestrova::Vortane::Game
