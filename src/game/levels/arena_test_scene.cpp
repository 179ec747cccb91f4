/*
 * Stages a fight in one coroutine begun from Start. It places the player, readies the weapons,
 * creates the enemies one after another, waits for the delay and then points the enemies at the
 * player. The player and enemy members fill up as it goes, so they can be read half done; fighting
 * turns true only at the very end.
 */
#include "game/levels/arena_test_scene.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/common/damage_handler.h"
#include "game/common/enemies_controller.h"
#include "game/common/game_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

void ArenaTestScene::Describe(Engine::TypeBuilder<ArenaTestScene>& type) {
    type.Inject(&ArenaTestScene::players)
        .Inject(&ArenaTestScene::enemyFactory)
        .Inject(&ArenaTestScene::signalBus)
        .Field("playerPoint", &ArenaTestScene::playerPoint)
        .Field("weapons", &ArenaTestScene::weapons)
        .Field("enemies", &ArenaTestScene::enemies)
        .Field("delay", &ArenaTestScene::delay);
}

void ArenaTestScene::Start() {
    Open();
}

Engine::FireAndForget ArenaTestScene::Open() {
    // Without a playerPoint the player stands where this component's own object is.
    Engine::Transform* point = playerPoint ? &playerPoint->GetTransform() : &GetTransform();
    PlayerCharacterView& made = players->CreateNewInstance(nullptr);
    made.GetTransform().SetPosition(point->GetPosition());
    made.GetTransform().SetRotation(point->GetRotation());
    player = Engine::Ref<PlayerCharacterView>(&made);
    WatchPlayer(made);
    // The point holds the enemies as a level point does, so that what aims at the point's enemies finds them.
    Engine::Ref<EnemiesController> pointEnemies;
    if (Point* at = playerPoint.Get()) {
        EnemiesController* found = at->GetObject().GetComponentInChildren<EnemiesController>();
        // A controller already below the point is reused, otherwise a child object is created to
        // carry one. With no playerPoint the reference stays null and the enemies join no group.
        pointEnemies = found != nullptr
                           ? *found
                           : Engine::CreateObject("Enemies", &at->GetObject()).AddComponent<EnemiesController>();
    }
    made.GetWeaponSelector().AddOnInit(weapons, weapons);
    co_await made.GetWeaponSelector().Init();
    if (playerPoint) {
        // Once the player has started, so that it hears where it stands.
        signalBus->Fire(PointChanged{.Current = playerPoint});
    }

    for (const ArenaEnemy& wanted : enemies) {
        const Engine::Ref<EnemyCharacterView> enemy = co_await enemyFactory->Create(wanted.enemyId, wanted.place);
        // An enemy that could not be made is skipped and the rest still follow. With three listed
        // and one failing, madeEnemies ends up with two entries.
        if (!enemy) {
            continue;
        }
        madeEnemies.push_back(enemy);
        if (pointEnemies) {
            pointEnemies->AddPointEnemy(enemy);
        }
        // The death handler outlives this pass of the loop, so it carries its own copy of the id
        // rather than a reference to the list entry.
        const std::string id = wanted.enemyId;
        if (DamageHandler* health = enemy->GetDamageHandler()) {
            health->OnDeath.Add(this, [id] { Engine::Log::Info("The arena's {0} dies.", id); });
        }
    }
    co_await Engine::GameSeconds(delay);
    PlayerCharacterView* target = player.Get();
    // The player is looked up again after the waits, as it may have died or gone meanwhile. The
    // enemies are then left unwoken and fighting stays false.
    if (target == nullptr || !target->IsAlive()) {
        co_return;
    }
    for (const Engine::Ref<EnemyCharacterView>& awake : madeEnemies) {
        // An enemy gone since its making is passed over, though its entry stays in the list and in
        // the count logged below.
        if (EnemyCharacterView* enemy = awake.Get()) {
            enemy->SetWaiting();
            enemy->SetActiveTarget(target->GetTransform());
        }
    }
    fighting = true;
    Engine::Log::Info("The arena's {0} enemies wake.", madeEnemies.size());
}

// The handlers capture nothing, so they do not depend on how long this component lives.
void ArenaTestScene::WatchPlayer(PlayerCharacterView& made) {
    DamageHandler& health = made.GetDamageHandler();
    health.OnDamageTaken.Add(this, [](const HandledDamageInfo& info) {
        Engine::Log::Info("The arena's player falls from {0} to {1}.", info.FromHealth, info.ToHealth);
    });
    made.OnDeath.Add(this, [] { Engine::Log::Info("The arena's player dies."); });
}

}  // namespace Kestrova::Vortane::Game
