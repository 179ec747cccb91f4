#pragma once

#include <cstdint>
#include <string>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_builder.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

class IEnemyFactory;

/// Where an enemy of a point stands, and which enemy it is. The enemy is made as its child.
class EnemyPlaceholder final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyPlaceholder>& type);

    /// Raised with each enemy made here.
    Engine::Event<EnemyCharacterView&> OnSpawned;

    /// Makes the enemy under the placeholder, takes the placeholder's scale over, puts it on the ground within
    /// reach below or above, and keeps a static one in place. Fails as the factory does.
    Engine::Task<Engine::Ref<EnemyCharacterView>> Spawn();

    Engine::Injected<IEnemyFactory> EnemyFactory;
    /// The catalogue key of the enemy's template.
    std::string enemyType;
    bool applySnapping = true;
    Engine::LayerMask snappingLayers{1};
    float snappingDistance = 0.35F;
    /// How far above the ground the enemy is put.
    float snappedPositionY = 0.02F;
    /// The enemy does not walk.
    bool isStatic = false;
};

/// What a group of enemies hears of the player and tells the rest of the game.
class EnemiesSignalsController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemiesSignalsController>& type) {
        type.Inject(&EnemiesSignalsController::SignalBus);
    }

    Engine::Event<> OnPlayerDied;
    Engine::Event<> OnPlayerRewived;

    /// Tells the game of the death, also of an enemy that has gone since.
    void OnEnemyDied(Engine::Ref<EnemyCharacterView> enemy);
    void OnBossTimeStarting();

    Engine::Injected<Engine::SignalBus> SignalBus;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void PlayerHasDied();
    void PlayerHasRewived();
};

/// Whether the cameras aim, or hold still for the extra wait after the death of an enemy of the configured kind.
enum class AimingState : std::int32_t {
    Active = 0,
    InDelay = 1,
};

/// The one extra wait after the death of the configured kind of enemy. The wait is the service's own: it ends
/// even when the level that asked for it has gone meanwhile.
class CustomEnemyTiming final {
public:
    static void Describe(Engine::TypeBuilder<CustomEnemyTiming>& type) {
        type.Inject(&CustomEnemyTiming::PointTimingSettings);
    }

    bool ShouldUseCustomDelay(const EnemyCharacterView& enemy) const;
    /// The extra wait for an enemy of the configured kind; none for the others.
    Engine::Task<> TryWaitFor(const EnemyCharacterView& enemy);
    /// In delay for the seconds of real time, then active again.
    Engine::Task<> WaitFor(double seconds);
    bool IsInDelay() const { return State == AimingState::InDelay; }

    Engine::Injected<const PointTimingSettingsData> PointTimingSettings;
    AimingState State = AimingState::Active;
};

}  // namespace Kestrova::Vortane::Game
