/*
 * Holds what the special points of a level do. The start point makes and places the player, the
 * finish point turns its completed challenges into LevelCompleting, and the reward point waits for
 * LevelStarted before its initializer prepares the chest. The finish and reward points subscribe
 * in Start and take that back in Destroyed.
 */
#include "game/levels/area/level_points.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/common/enemies_controller.h"
#include "game/common/level_signals.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/collectable_controller.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

// The handler keeps a reference to `ended`, so the flag must live as long as the subscriptions do.
// It is only ever set to true here; a new attempt needs a fresh flag.
void WatchAttemptEnd(Engine::SignalBus& bus, Engine::Component& owner, bool& ended) {
    const auto end = [&ended] { ended = true; };
    bus.Subscribe<LevelCompleting>(&owner, end);
    bus.Subscribe<LevelFailing>(&owner, end);
    bus.Subscribe<LevelRestarting>(&owner, end);
}

PlayerCharacterView& LevelStartPoint::SpawnPlayer() {
    PlayerCharacterView& player = PlayerInstanceProvider->CreateNewInstance(LevelProvider->GetCurrentLevel(), nullptr);
    const Engine::Transform& place = Required(point, *this, "point").GetTransform();
    player.GetTransform().SetPositionAndRotation(place.GetPosition(), place.GetRotation());
    return player;
}

Engine::Vector3 LevelStartPoint::GetStartPosition() const {
    return Required(point, *this, "point").GetTransform().GetPosition();
}

void LevelCompletingPoint::Start() {
    Required(finish, *this, "finish").OnAllChallengesCompleted.Add(this, &LevelCompletingPoint::CompleteCurrentLevel);
    WatchAttemptEnd(*SignalBus, *this, attemptEnded);
}

// Undoes Start. The finish point or the bus may already be gone, hence the null checks.
// UnsubscribeAll drops the attempt-end handlers, which would otherwise still write to this
// component's flag.
void LevelCompletingPoint::Destroyed() {
    if (Point* point = finish.Get()) {
        point->OnAllChallengesCompleted.Remove(this, &LevelCompletingPoint::CompleteCurrentLevel);
    }
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

void LevelCompletingPoint::CompleteCurrentLevel() {
    // A player who died, or left, on the way to the finish gets no second result.
    if (attemptEnded) {
        return;
    }
    // This component listens to LevelCompleting too, so its own signal sets attemptEnded and a
    // repeated completion stops at the check above.
    SignalBus->Fire<LevelCompleting>();
}

void RewardInitializer::InitializePoint(float radius) {
    const Level& level = LevelProvider->GetCurrentLevel();
    // The order matters: the configuration is tested for null before its specifications are read.
    // A level without one counts as a level with no chest.
    const bool chestLevel = level.Config != nullptr && level.Config->HasSpecifications() &&
                            std::ranges::find(level.Config->Specifications, LevelSpecifications::Chest) !=
                                level.Config->Specifications.end();
    // Returns before the enemies and collectable controllers are asked for, so those two are
    // required on chest levels only.
    if (!chestLevel) {
        PointChallengesController* controller = Required(point, *this, "point").ChallengesController();
        if (controller == nullptr) {
            throw Engine::Error(
                Engine::Format("The reward point \"{0}\" has no challenges controller.", GetObject().GetPath()));
        }
        controller->DisableAndUpdateChallengeListFor(ChallengeSpecification::Chest);
        return;
    }
    EnemiesController& enemies = Required(enemiesController, *this, "enemies controller");
    const CollectableController& chest = Required(collectableController, *this, "collectable controller");
    for (const Engine::Ref<ICollectable>& item : chest.PointCollectableItems()) {
        ICollectable* collectable = item.Get();
        if (collectable == nullptr) {
            continue;
        }
        const Engine::Vector3 at = collectable->SceneObject().GetTransform().GetPosition();
        for (const Engine::Ref<EnemyCharacterView>& listed : enemies.PointEnemies()) {
            EnemyCharacterView* enemy = listed.Get();
            // The limit itself counts as inside. With a radius of 1.5 and the collectable at (0,
            // 0, 0), an enemy at (1, 0, 1) is about 1.41 away and goes; one at (1, 0, 1.2) is
            // about 1.56 away and stays.
            if (enemy != nullptr && glm::distance(enemy->GetTransform().GetPosition(), at) <= radius) {
                enemy->GetObject().SetActive(false);
            }
        }
    }
    // Comes once, after the last enemy has been switched off, so that the target list is not
    // rebuilt from a half-finished state.
    enemies.UpdateChallengeTargetList();
}

void RewardPoint::Start() {
    SignalBus->Subscribe<LevelStarted>(this, &RewardPoint::OnLevelStarted);
}

void RewardPoint::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<LevelStarted>(this, &RewardPoint::OnLevelStarted);
    }
}

void RewardPoint::OnLevelStarted() {
    Required(rewardInitializer, *this, "reward initializer").InitializePoint(radius);
}

}  // namespace Kestrova::Vortane::Game
