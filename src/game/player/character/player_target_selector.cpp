/*
 * Picks the closest active enemy by one pass over the list of the controller in
 * currentPointEnemiesController, measured from the selector's own transform. The search returns
 * null until that reference is set from outside, as the point signal heard between Start and
 * Destroyed leaves it alone.
 */
#include "game/player/character/player_target_selector.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/common/enemies_controller.h"
#include "game/enemies/character/enemy_character_view.h"

namespace Kestrova::Vortane::Game {

EnemyCharacterView* PlayerTargetSelector::GetTheNearestEnemy() const {
    const EnemiesController* controller = currentPointEnemiesController.Get();
    if (controller == nullptr) {
        return nullptr;
    }
    const Engine::Vector3 from = GetTransform().GetPosition();
    EnemyCharacterView* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<EnemyCharacterView>& enemy : controller->PointEnemies()) {
        EnemyCharacterView* alive = enemy.Get();
        // A reference in the list may no longer lead to an enemy, so null is tested before Status
        // is read.
        if (alive == nullptr || alive->Status != EnemyStatus::IsActive) {
            continue;
        }
        const float distance = glm::distance(from, alive->GetTransform().GetPosition());
        // Distances of 4, 3 and 3 select the second enemy: the strict comparison does not let the
        // third replace it.
        if (distance < nearestDistance) {
            nearest = alive;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) {
        Engine::Log::Info(nearest->GetObject().GetName());
    }
    return nearest;
}

void PlayerTargetSelector::Start() {
    SignalBus->Subscribe<PointChanged>(this, &PlayerTargetSelector::OnPointChanged);
}

void PlayerTargetSelector::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<PointChanged>(this, &PlayerTargetSelector::OnPointChanged);
    }
}

void PlayerTargetSelector::OnPointChanged(const PointChanged& /*signal*/) {}

}  // namespace Kestrova::Vortane::Game
