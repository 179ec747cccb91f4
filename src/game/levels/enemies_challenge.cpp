/*
 * Runs a group of enemies as one challenge: Initialize gathers the collectables and spawns an
 * enemy per active placeholder, PrepareChallenge attaches the event handlers, and StartChallenge
 * wakes the enemies. Deaths and pick-ups come back as events, and each of them checks the shared
 * enemy list again to see whether the challenge is over. EnemiesSignalsController translates
 * between the game-wide signal bus and the group's own events, while CustomEnemyTiming can hold
 * completion back after a death. The order matters, because handlers are attached only to what the
 * lists contain at that moment.
 */
#include "game/levels/enemies_challenge.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/common/field_markers.h"
#include "game/common/game_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/character/entity_movement.h"

namespace Kestrova::Vortane::Game {

void EnemiesController::Describe(Engine::TypeBuilder<EnemiesController>& type) {
    type.Inject(&EnemiesController::customEnemyTiming)
        .Field("signalsController", &EnemiesController::signalsController)
        .Field("specification", &EnemiesController::specification)
        .Field("significance", &EnemiesController::significance)
        .Field("cameraTargetPriority", &EnemiesController::cameraTargetPriority)
        .Field("priority", &EnemiesController::priority)
        .Field("enemiesPlaceholders", &EnemiesController::EnemiesPlaceholders);
}

// Defaults for an ordinary fight; with the Boss specification StartChallenge also announces the
// boss time.
EnemiesController::EnemiesController() {
    specification = ChallengeSpecification::Enemies;
    significance = ChallengeSignificance::Blocker;
    cameraTargetPriority = CameraTargetPriority::High;
    priority = ChallengePriority::Moderate;
}

bool EnemiesController::AllEnemiesDead() const {
    return std::ranges::all_of(pointEnemies, [](const Engine::Ref<EnemyCharacterView>& enemy) {
        const EnemyCharacterView* alive = enemy.Get();
        // A reference whose enemy is gone counts as dead, so a destroyed enemy cannot block the
        // challenge.
        return alive == nullptr || alive->Status == EnemyStatus::IsDead;
    });
}

bool EnemiesController::IsCompleted() const {
    // Without enemies the collectables are not looked at. Otherwise both conditions must hold:
    // with two dead enemies and one collectable still lying there, the result is false.
    if (pointEnemies.empty()) {
        return true;
    }
    return AllEnemiesDead() &&
           std::ranges::all_of(collectableItemsOnEnemies, [](const Engine::Ref<ICollectable>& collectable) {
               const ICollectable* alive = collectable.Get();
               return alive == nullptr || alive->WasGathered();
           });
}

std::vector<Engine::Ref<ICameraTarget>> EnemiesController::CameraViewTargets() const {
    std::vector<Engine::Ref<ICameraTarget>> targets;
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        if (EnemyCharacterView* alive = enemy.Get(); alive != nullptr && alive->Status != EnemyStatus::IsDead) {
            targets.emplace_back(alive);
        }
    }
    return targets;
}

Engine::Task<> EnemiesController::Initialize() {
    // A missing controller is only logged. The fight still runs and completes, since later uses
    // check the reference, but the enemies do not react to the player's death and no EnemyDied
    // signal is sent.
    if (signalsController.IsEmpty()) {
        Engine::Log::Error("The enemies of \"{0}\" have no signalsController: their deaths reach nobody.",
                           GetObject().GetName());
    }
    collectableItemsOnEnemies.clear();
    for (ICollectable* collectable : GetObject().GetComponentsInChildren<ICollectable>()) {
        collectableItemsOnEnemies.emplace_back(collectable);
    }
    return SpawnEnemies();
}

Engine::Task<> EnemiesController::SpawnEnemies() {
    pointEnemies.clear();
    std::vector<Engine::Task<Engine::Ref<EnemyCharacterView>>> spawns;
    for (const Engine::Ref<EnemyPlaceholder>& placeholder : EnemiesPlaceholders) {
        // Inactive placeholders give no enemy. If none is left, the list stays empty and
        // StartChallenge completes at once.
        if (EnemyPlaceholder* alive = placeholder.Get(); alive != nullptr && alive->GetObject().IsActive()) {
            spawns.push_back(alive->Spawn());
        }
    }
    // Every spawn has finished after this wait, so the loop below only picks up results, and
    // pointEnemies follows the placeholders' order whichever enemy was ready first.
    co_await Engine::WhenAll(spawns);
    for (const Engine::Task<Engine::Ref<EnemyCharacterView>>& spawn : spawns) {
        pointEnemies.push_back(co_await spawn);
    }
}

void EnemiesController::PrepareChallenge() {
    Subscribe();
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        if (EnemyCharacterView* alive = enemy.Get()) {
            alive->SetWaiting();
        }
    }
}

// Rebuilds the list from the hierarchy instead of the placeholders. Handlers are not touched here;
// Subscribe covers the enemies listed when it runs.
void EnemiesController::UpdateChallengeTargetList() {
    pointEnemies.clear();
    for (EnemyCharacterView* enemy : GetObject().GetComponentsInChildren<EnemyCharacterView>()) {
        pointEnemies.emplace_back(enemy);
    }
}

void EnemiesController::StartChallenge() {
    // Returning here also skips the boss signal, so no boss time is announced for a fight that is
    // already over.
    if (IsCompleted()) {
        Complete();
        return;
    }
    ActivateWaitingEnemies();
    if (specification == ChallengeSpecification::Boss) {
        if (EnemiesSignalsController* signals = signalsController.Get()) {
            signals->OnBossTimeStarting();
        }
    }
}

void EnemiesController::ActivateWaitingEnemies() {
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        // This also runs when the player revives; the status check then passes over enemies that
        // are dead or already active.
        if (EnemyCharacterView* alive = enemy.Get(); alive != nullptr && alive->Status == EnemyStatus::IsWaiting) {
            alive->SetActiveTarget(GetTransform());
        }
    }
}

void EnemiesController::DisableAllChallengeObjects() {
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        if (EnemyCharacterView* alive = enemy.Get()) {
            alive->GetObject().SetActive(false);
        }
    }
}

void EnemiesController::Subscribe() {
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        if (EnemyCharacterView* alive = enemy.Get()) {
            alive->OnDied.Add(this, &EnemiesController::HandleEnemyDied);
        }
    }
    for (const Engine::Ref<ICollectable>& collectable : collectableItemsOnEnemies) {
        if (ICollectable* alive = collectable.Get()) {
            alive->OnGathered.Add(this, &EnemiesController::UpdateOnGathered);
        }
    }
    if (EnemiesSignalsController* signals = signalsController.Get()) {
        signals->OnPlayerDied.Add(this, &EnemiesController::AllEnemiesToIdle);
        signals->OnPlayerRewived.Add(this, &EnemiesController::ActivateWaitingEnemies);
    }
}

// Mirrors Subscribe over the current lists; objects that have gone since are skipped.
void EnemiesController::Unsubscribe() {
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        if (EnemyCharacterView* alive = enemy.Get()) {
            alive->OnDied.Remove(this, &EnemiesController::HandleEnemyDied);
        }
    }
    for (const Engine::Ref<ICollectable>& collectable : collectableItemsOnEnemies) {
        if (ICollectable* alive = collectable.Get()) {
            alive->OnGathered.Remove(this, &EnemiesController::UpdateOnGathered);
        }
    }
    if (EnemiesSignalsController* signals = signalsController.Get()) {
        signals->OnPlayerDied.Remove(this, &EnemiesController::AllEnemiesToIdle);
        signals->OnPlayerRewived.Remove(this, &EnemiesController::ActivateWaitingEnemies);
    }
}

void EnemiesController::HandleEnemyDied(EnemyCharacterView& enemy) {
    // The handler below is a coroutine that may outlast this event call, so it gets a Ref, which
    // can be checked again, instead of the plain reference.
    OnEnemyDied(Engine::Ref<EnemyCharacterView>(&enemy));
}

Engine::FireAndForget EnemiesController::OnEnemyDied(Engine::Ref<EnemyCharacterView> enemy) {
    // For the last death the order is wait, detach, OnCompleted, then the EnemyDied signal; other
    // deaths are signalled without a wait. Of three enemies without collectables, the first two go
    // straight to the signal and the third takes the whole path.
    if (IsCompleted()) {
        if (const EnemyCharacterView* alive = enemy.Get()) {
            co_await customEnemyTiming->TryWaitFor(*alive);
        }
        Unsubscribe();
        OnCompleted.Raise();
    }
    if (EnemiesSignalsController* signals = signalsController.Get()) {
        signals->OnEnemyDied(enemy);
    }
}

void EnemiesController::UpdateOnGathered(ICollectable& /*collectable*/) {
    if (AllEnemiesDead()) {
        Complete();
    }
}

void EnemiesController::AllEnemiesToIdle() {
    for (const Engine::Ref<EnemyCharacterView>& enemy : pointEnemies) {
        // Runs when the player dies. Only active enemies lose their target; waiting and dead ones
        // are left as they are.
        if (EnemyCharacterView* alive = enemy.Get(); alive != nullptr && alive->Status == EnemyStatus::IsActive) {
            alive->SetTargetViewTransform(nullptr);
        }
    }
}

void EnemyPlaceholder::Describe(Engine::TypeBuilder<EnemyPlaceholder>& type) {
    type.Inject(&EnemyPlaceholder::EnemyFactory)
        .Field("enemyType", &EnemyPlaceholder::enemyType)
        .Mark(EnemyTypeAttribute())
        .Field("applySnapping", &EnemyPlaceholder::applySnapping)
        .Field("snappingLayers", &EnemyPlaceholder::snappingLayers)
        .Field("snappingDistance", &EnemyPlaceholder::snappingDistance)
        .Field("snappedPositionY", &EnemyPlaceholder::snappedPositionY)
        .Field("isStatic", &EnemyPlaceholder::isStatic);
}

Engine::Task<Engine::Ref<EnemyCharacterView>> EnemyPlaceholder::Spawn() {
    Engine::Ref<EnemyCharacterView> enemy = co_await EnemyFactory->Create(enemyType, GetTransform());
    EnemyCharacterView& view = *enemy;
    Engine::Transform& placeholder = GetTransform();
    // The scale moves from the placeholder to the enemy. The enemy is its child, so without the
    // reset the scale would count twice: placeholder 2 and enemy 1.5 should give 3, not 6.
    const Engine::Vector3 scale = placeholder.GetLocalScale();
    placeholder.SetLocalScale(Engine::Vector3(1.0F));
    view.GetTransform().SetLocalScale(view.GetTransform().GetLocalScale() * scale);

    if (applySnapping) {
        const Engine::Vector3 up = placeholder.GetUp();
        // Normalizing a vector of almost no length would divide by about zero and spoil the ray,
        // so a zero direction is used instead.
        const Engine::Vector3 down = glm::length(up) < 0.00001F ? Engine::Vector3(0.0F) : glm::normalize(-up);
        const Engine::Vector3 origin = placeholder.GetPosition();
        Engine::Physics& physics = Engine::Physics::Current();
        std::optional<Engine::RaycastHit> hit = physics.Raycast(origin, down, snappingDistance, snappingLayers);
        // The ray upwards is tried only after the one downwards misses, for a placeholder that
        // sits slightly below the ground.
        if (!hit) {
            hit = physics.Raycast(origin, -down, snappingDistance, snappingLayers);
        }
        if (hit) {
            // The offset goes along world Y, even for a tilted placeholder: a hit at height 1.0
            // with the default 0.02 puts the enemy at 1.02.
            view.GetTransform().SetPosition(hit->point + Engine::Vector3(0.0F, snappedPositionY, 0.0F));
        }
    }
    if (isStatic) {
        if (EntityMovement* movement = view.GetMovement()) {
            movement->maxSpeed = 0.0F;
        }
    }
    // Raised after scale, position and speed are set, so listeners see the finished enemy, though
    // SpawnEnemies has not yet put it in pointEnemies.
    OnSpawned.Raise(view);
    co_return enemy;
}

void EnemiesSignalsController::Start() {
    SignalBus->Subscribe<PlayerDied>(this, &EnemiesSignalsController::PlayerHasDied);
    SignalBus->Subscribe<PlayerRewived>(this, &EnemiesSignalsController::PlayerHasRewived);
}

void EnemiesSignalsController::Destroyed() {
    // Drops all of this component's subscriptions together, so the bus does not call a destroyed
    // object.
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

void EnemiesSignalsController::PlayerHasDied() {
    OnPlayerDied.Raise();
}

void EnemiesSignalsController::PlayerHasRewived() {
    OnPlayerRewived.Raise();
}

void EnemiesSignalsController::OnEnemyDied(Engine::Ref<EnemyCharacterView> enemy) {
    SignalBus->Fire(EnemyDied{enemy});
}

void EnemiesSignalsController::OnBossTimeStarting() {
    SignalBus->Fire(BossTimeStarting{});
}

bool CustomEnemyTiming::ShouldUseCustomDelay(const EnemyCharacterView& enemy) const {
    return enemy.Specification == PointTimingSettings->customSpecification;
}

Engine::Task<> CustomEnemyTiming::TryWaitFor(const EnemyCharacterView& enemy) {
    // Other kinds get a finished task and State stays untouched. The enemy is read only here,
    // before the wait, so the delay itself does not depend on it staying alive.
    if (!ShouldUseCustomDelay(enemy)) {
        return Engine::CompletedTask();
    }
    return WaitFor(PointTimingSettings->delayAfterDeath);
}

Engine::Task<> CustomEnemyTiming::WaitFor(double seconds) {
    // Set before the wait, so IsInDelay is true throughout it.
    State = AimingState::InDelay;
    co_await Engine::Seconds(seconds);
    State = AimingState::Active;
}

}  // namespace Kestrova::Vortane::Game
