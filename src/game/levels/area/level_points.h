#pragma once

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/enemies_controller.h"
#include "game/common/level.h"
#include "game/common/point.h"
#include "game/levels/collectable_controller.h"

namespace Kestrova::Vortane::Game {

class IPlayerInstanceProvider;
class PlayerCharacterView;

/// Sets `ended` at the first of the signals that end an attempt at the level: its completing, its failing or the
/// player leaving it. The subscriptions belong to `owner`.
void WatchAttemptEnd(Engine::SignalBus& bus, Engine::Component& owner, bool& ended);

/// Where the level's player is made, in position and rotation.
class LevelStartPoint final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelStartPoint>& type) {
        type.Inject(&LevelStartPoint::LevelProvider)
            .Inject(&LevelStartPoint::PlayerInstanceProvider)
            .Field("point", &LevelStartPoint::point);
    }

    /// The current level's player, placed on the point.
    PlayerCharacterView& SpawnPlayer();
    Engine::Vector3 GetStartPosition() const;

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Injected<IPlayerInstanceProvider> PlayerInstanceProvider;
    Engine::Ref<Point> point;
};

/// Completes the level when its finish point is done, unless the attempt has already ended otherwise.
class LevelCompletingPoint final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelCompletingPoint>& type) {
        type.Inject(&LevelCompletingPoint::SignalBus).Field("finish", &LevelCompletingPoint::finish);
    }

    void CompleteCurrentLevel();

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Ref<Point> finish;

protected:
    void Start() override;
    void Destroyed() override;

private:
    bool attemptEnded = false;
};

/// Prepares a point's chest and the enemies around it for the level being played.
class RewardInitializer final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RewardInitializer>& type) {
        type.Inject(&RewardInitializer::LevelProvider)
            .Field("point", &RewardInitializer::point)
            .Field("enemiesController", &RewardInitializer::enemiesController)
            .Field("collectableController", &RewardInitializer::collectableController);
    }

    /// On a chest level the enemies within `radius` of a chest's collectable are switched off and the enemies
    /// challenge reads its enemies again; on any other level the point's chest challenge is switched off. Throws
    /// Error when the point has no chest challenge to switch off.
    void InitializePoint(float radius);

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Ref<Point> point;
    Engine::Ref<EnemiesController> enemiesController;
    Engine::Ref<CollectableController> collectableController;
};

/// A point that holds a chest: once the level has started, and so every enemy exists, it prepares the chest.
class RewardPoint final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RewardPoint>& type) {
        type.Inject(&RewardPoint::SignalBus)
            .Field("rewardInitializer", &RewardPoint::rewardInitializer)
            .Field("radius", &RewardPoint::radius);
    }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Ref<RewardInitializer> rewardInitializer;
    /// Metres around a chest within which enemies give way to it.
    float radius = 1.5F;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnLevelStarted();
};

/// Marks a group of enemies while a level is authored; it does nothing in the game.
class ChunkEnemiesEditor final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ChunkEnemiesEditor>& type) { (void)type; }
};

}  // namespace Kestrova::Vortane::Game
