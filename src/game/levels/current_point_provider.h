/*
 * Turns PointChanged signals into an id that can be read at any moment. Initialize has to run
 * before a signal can reach it.
 */
#pragma once

#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

struct PointChanged;

/// Follows the point the player goes to, from the container's start on.
class CurrentPointProvider final : public ICurrentPointProvider, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<CurrentPointProvider>& type) {
        type.Inject(&CurrentPointProvider::SignalBus);
    }

    void Initialize() override;
    int CurrentPointId() const override { return currentPointId; }

    Engine::Injected<Engine::SignalBus> SignalBus;

private:
    void OnPointChanged(const PointChanged& signal);

    // Stays 0 until the first signal that carries a point, so 0 alone does not prove a point was
    // reached.
    int currentPointId = 0;
};

}  // namespace Kestrova::Vortane::Game
