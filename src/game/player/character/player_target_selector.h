#pragma once

#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/game_signals.h"

namespace Kestrova::Vortane::Game {

class EnemiesController;
class EnemyCharacterView;

/// Finds the nearest active enemy of a level point's enemies.
class PlayerTargetSelector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerTargetSelector>& type) {
        type.Inject(&PlayerTargetSelector::SignalBus);
    }

    /// The active enemy nearest to the selector, the first in the point's order of equally near ones; null with no
    /// enemies controller, no enemies or none active.
    EnemyCharacterView* GetTheNearestEnemy() const;

    Engine::Injected<Engine::SignalBus> SignalBus;
    /// The enemies of the point followed; no template sets it.
    Engine::Ref<EnemiesController> currentPointEnemiesController;

protected:
    void Start() override;
    void Destroyed() override;

private:
    /// Which point to follow is not decided yet, so a change of point changes nothing.
    void OnPointChanged(const PointChanged& signal);
};

}  // namespace Kestrova::Vortane::Game
