#pragma once

#include <string>
#include <utility>

#include "engine/async/ref.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

class PlayerCharacterView;
class EnemyCharacterView;

// The game's signals, fired on the application's signal bus. The game module declares them.

/// The level's main view has created the player.
struct PlayerSpawned {
    Engine::Ref<Game::PlayerCharacterView> PlayerCharacterView;
};

/// The player has died; fired before the level starts failing.
struct PlayerDied {};

/// The player has come back to life.
struct PlayerRewived {};

/// The player's health accepted damage.
struct PlayerReceivedDamage {};

/// The player leaves for `Current`; `Next` is the point after it, empty at the last.
struct PointChanged {
    Engine::Ref<Point> Current;
    Engine::Ref<Point> Next;
};

/// An enemy of the current point has died.
struct EnemyDied {
    Engine::Ref<Game::EnemyCharacterView> EnemyCharacterView;
};

/// A weapon's cooldown moved on: `normalizedValue` is the fraction that remains.
struct WeaponCooldownUpdated {
    std::string id;
    float normalizedValue = 0.0F;
};

/// A weapon was chosen by its id.
struct WeaponSelected {
    WeaponSelected() = default;
    explicit WeaponSelected(std::string id) : Id(std::move(id)) {}

    std::string Id;
};

/// The share of the level's points passed.
struct LevelProgressChanged {
    float currentProgress = 0.0F;
};

/// The boss of the point is about to come.
struct BossTimeStarting {};

/// An action button or ability was used.
struct ActionUsed {
    std::string ActionId;
};

struct SettingsOpening {};
struct SettingsClosing {};
struct WeaponRewardWindowOpening {};
struct WeaponRewardWindowClosing {};
struct LevelCompletedProgressBarFilled {};
struct LoadWeaponDebugScene {};
struct UnloadWeaponDebugScene {};

/// Sent once a failed level has been restarted, for the analytics routers.
struct TrackLevelFailed {};

}  // namespace Kestrova::Vortane::Game
