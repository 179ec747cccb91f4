#pragma once

#include "engine/async/ref.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/point_challenge.h"
#include "game/tutorials/tutorial_view.h"

namespace Kestrova::Vortane::Game {

class EnemiesController;
class EnemyCharacterView;
class LevelMainView;
class PointChallengesController;

/// On the level that holds it, the hand points at the first enemy of the first point with enemies, from the start of
/// that point's challenge until the enemy or the player dies, following the enemy as it moves. Leaving the level takes
/// the hand away.
class EnemyLevelTutorial final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyLevelTutorial>& type);

    bool IsHintActive() const { return isHintActive; }

    Engine::OptionalLazyInjected<TutorialView> tutorialView;
    Engine::Ref<PointChallengesController> firstPointChallengesController;
    /// For the player.
    Engine::Ref<LevelMainView> levelMainView;
    Engine::Ref<EnemiesController> firstPointEnemiesController;

protected:
    void Start() override;
    void Update() override;
    void Destroyed() override;

private:
    TutorialView* View() { return followedView.Get(tutorialView); }
    void OnChallengeStarted(ChallengeSpecification specification);
    /// Puts the hand on the enemy, hearing its death and the player's the first time; nothing for a dead enemy or a
    /// point without enemies.
    void ShowHint();
    void HideHint();
    void OnEnemyDied(EnemyCharacterView& enemy);

    FollowedTutorialView followedView;
    bool isHintActive = false;
    bool listening = false;
    Engine::Ref<EnemyCharacterView> heardEnemy;
    bool hearsPlayer = false;
};

}  // namespace Kestrova::Vortane::Game
