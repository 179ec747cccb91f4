/*
 * Keeps the id of the point last announced by a PointChanged signal.
 */
#include "game/levels/current_point_provider.h"

#include "game/common/game_signals.h"

namespace Kestrova::Vortane::Game {

void CurrentPointProvider::Initialize() {
    SignalBus->Subscribe<PointChanged>(this, &CurrentPointProvider::OnPointChanged);
}

void CurrentPointProvider::OnPointChanged(const PointChanged& signal) {
    // A signal without a point leaves the last id standing.
    if (const Point* current = signal.Current.Get()) {
        currentPointId = current->Id();
    }
}

}  // namespace Kestrova::Vortane::Game
