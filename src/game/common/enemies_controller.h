#pragma once

#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/point_challenge.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EnemyPlaceholder;
class EnemiesSignalsController;
class CustomEnemyTiming;

/// The enemies challenge of a level point. Its enemies are made from their placeholders while the level is built,
/// wait while the player comes, go for the player when the challenge starts, and the challenge is complete once all
/// of them are dead and whatever they carry has been gathered.
class EnemiesController final : public PointChallenge {
public:
    static void Describe(Engine::TypeBuilder<EnemiesController>& type);

    EnemiesController();

    /// The point's enemies in the order of their placeholders; empty until they are made.
    const std::vector<Engine::Ref<EnemyCharacterView>>& PointEnemies() const { return pointEnemies; }
    void AddPointEnemy(Engine::Ref<EnemyCharacterView> enemy) { pointEnemies.push_back(enemy); }

    /// With no enemies; otherwise once every enemy is dead and everything they carry is gathered.
    bool IsCompleted() const override;
    /// The enemies that live.
    std::vector<Engine::Ref<ICameraTarget>> CameraViewTargets() const override;
    /// Finds what the group carries, then makes the enemies of the active placeholders, all at once.
    Engine::Task<> Initialize() override;
    /// Listens, and puts every enemy into waiting.
    void PrepareChallenge() override;
    /// The point's enemies become the active ones below the controller.
    void UpdateChallengeTargetList() override;
    /// Sends the waiting enemies at the controller; a boss point tells that the boss is coming, at every start.
    /// A challenge with nothing left to do completes.
    void StartChallenge() override;
    void DisableAllChallengeObjects() override;
    void Subscribe() override;
    void Unsubscribe() override;

    Engine::Injected<CustomEnemyTiming> customEnemyTiming;
    Engine::Ref<EnemiesSignalsController> signalsController;
    std::vector<Engine::Ref<EnemyPlaceholder>> EnemiesPlaceholders;

private:
    bool AllEnemiesDead() const;
    Engine::Task<> SpawnEnemies();
    void HandleEnemyDied(EnemyCharacterView& enemy);
    Engine::FireAndForget OnEnemyDied(Engine::Ref<EnemyCharacterView> enemy);
    void UpdateOnGathered(ICollectable& collectable);
    void AllEnemiesToIdle();
    void ActivateWaitingEnemies();

    std::vector<Engine::Ref<EnemyCharacterView>> pointEnemies;
    std::vector<Engine::Ref<ICollectable>> collectableItemsOnEnemies;
};

}  // namespace Kestrova::Vortane::Game
