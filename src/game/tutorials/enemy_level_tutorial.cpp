#include "game/tutorials/enemy_level_tutorial.h"

#include "engine/scene/transform.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/area/level_main_view.h"
#include "game/player/character/player_character_view.h"
#include "game/tutorials/tutorial_view.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

namespace {

/// Where the hand points on the enemy: its middle spine, or the middle of its body when it has no ragdoll.
Engine::Vector3 AimPointOf(const EnemyCharacterView& enemy) {
    if (const Toolkit::Ragdoll* ragdoll = enemy.GetRagdoll()) {
        if (const Engine::Transform* spine = ragdoll->ragdollBones.middleSpine.Get()) {
            return spine->GetPosition();
        }
    }
    return enemy.GetBounds().centre;
}

}  // namespace

void EnemyLevelTutorial::Describe(Engine::TypeBuilder<EnemyLevelTutorial>& type) {
    type.Inject(&EnemyLevelTutorial::tutorialView)
        .Field("firstPointChallengesController", &EnemyLevelTutorial::firstPointChallengesController)
        .Field("levelMainView", &EnemyLevelTutorial::levelMainView)
        .Field("firstPointEnemiesController", &EnemyLevelTutorial::firstPointEnemiesController);
}

void EnemyLevelTutorial::Start() {
    if (PointChallengesController* point = firstPointChallengesController.Get()) {
        point->OnChallengeStarted.Add(this, &EnemyLevelTutorial::OnChallengeStarted);
        listening = true;
    }
}

void EnemyLevelTutorial::Destroyed() {
    if (listening) {
        if (PointChallengesController* point = firstPointChallengesController.Get()) {
            point->OnChallengeStarted.Remove(this, &EnemyLevelTutorial::OnChallengeStarted);
        }
        listening = false;
    }
    if (EnemyCharacterView* enemy = heardEnemy.Get()) {
        enemy->OnDied.Remove(this, &EnemyLevelTutorial::OnEnemyDied);
    }
    if (hearsPlayer && levelMainView) {
        if (PlayerCharacterView* player = levelMainView->GetPlayer()) {
            player->OnDeath.Remove(this, &EnemyLevelTutorial::HideHint);
        }
    }
    // The hand lies on the game's canvas, which outlives the level.
    if (isHintActive) {
        HideHint();
    }
}

void EnemyLevelTutorial::Update() {
    if (isHintActive) {
        ShowHint();
    }
}

void EnemyLevelTutorial::OnChallengeStarted(ChallengeSpecification /*specification*/) {
    ShowHint();
}

void EnemyLevelTutorial::ShowHint() {
    const EnemiesController* enemies = firstPointEnemiesController.Get();
    TutorialView* view = View();
    if (enemies == nullptr || enemies->PointEnemies().empty() || view == nullptr) {
        return;
    }
    EnemyCharacterView* enemy = enemies->PointEnemies().front().Get();
    if (enemy == nullptr || enemy->Status == EnemyStatus::IsDead) {
        // Its death already took the hand away; a hand shown since would stay.
        if (isHintActive) {
            HideHint();
        }
        return;
    }
    if (heardEnemy.Get() != enemy) {
        if (EnemyCharacterView* earlier = heardEnemy.Get()) {
            earlier->OnDied.Remove(this, &EnemyLevelTutorial::OnEnemyDied);
        }
        enemy->OnDied.Add(this, &EnemyLevelTutorial::OnEnemyDied);
        heardEnemy = *enemy;
    }
    if (!hearsPlayer && levelMainView) {
        if (PlayerCharacterView* player = levelMainView->GetPlayer()) {
            player->OnDeath.Add(this, &EnemyLevelTutorial::HideHint);
            hearsPlayer = true;
        }
    }
    view->ShowDirectHint(AimPointOf(*enemy), nullptr);
    isHintActive = true;
}

void EnemyLevelTutorial::OnEnemyDied(EnemyCharacterView& /*enemy*/) {
    HideHint();
}

void EnemyLevelTutorial::HideHint() {
    isHintActive = false;
    if (TutorialView* view = View()) {
        view->HideHint();
    }
}

}  // namespace Kestrova::Vortane::Game
