#pragma once

#include <string>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"

namespace Kestrova::Vortane::Game {

class IEnemyFactory;
class IPlayerInstanceProvider;
class PlayerCharacterView;

/// An enemy of the arena: its catalogue key and the place it is made under.
struct ArenaEnemy {
    static void Describe(Engine::TypeBuilder<ArenaEnemy>& type) {
        type.Field("enemyId", &ArenaEnemy::enemyId).Field("place", &ArenaEnemy::place);
    }

    std::string enemyId;
    Engine::Ref<Engine::Transform> place;
};

/// The glue of the arena test scene, standing in for the level's loop: it makes the level player at its point with
/// the listed weapons, makes the enemies by id as that point's enemies, and a moment later sends them at the player. It
/// logs the player's health and death and each enemy's death, for scripted runs.
class ArenaTestScene final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ArenaTestScene>& type);

    PlayerCharacterView* GetPlayer() const { return player.Get(); }
    /// The enemies made so far.
    const std::vector<Engine::Ref<EnemyCharacterView>>& GetEnemies() const { return madeEnemies; }
    /// Whether the player and every enemy are made and the enemies awake.
    bool IsFighting() const { return fighting; }

private:
    void Start() override;
    Engine::FireAndForget Open();
    void WatchPlayer(PlayerCharacterView& made);

    Engine::Injected<IPlayerInstanceProvider> players;
    Engine::Injected<IEnemyFactory> enemyFactory;
    Engine::Injected<Engine::SignalBus> signalBus;

    Engine::Ref<Point> playerPoint;
    std::vector<std::string> weapons;
    std::vector<ArenaEnemy> enemies;
    /// Seconds of game time between the enemies' making and their waking.
    float delay = 0.5F;

    Engine::Ref<PlayerCharacterView> player;
    std::vector<Engine::Ref<EnemyCharacterView>> madeEnemies;
    bool fighting = false;
};

}  // namespace Kestrova::Vortane::Game
