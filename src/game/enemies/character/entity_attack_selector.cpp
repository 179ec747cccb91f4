/*
 * Chooses one attack from the authored list and works out the spot to make it from. The choice is
 * stored, and later distance queries use it until the next selection; Start makes the first one.
 */
#include "game/enemies/character/entity_attack_selector.h"

#include "engine/physics/rigidbody.h"
#include "framework/utils/tools.h"
#include "game/enemies/character/enemy_character_view.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

void EntityAttackSelector::Describe(Engine::TypeBuilder<EntityAttackSelector>& type) {
    type.Field("entityView", &EntityAttackSelector::entityView)
        .Field("attackSetups", &EntityAttackSelector::attackSetups)
        .Field("additionalAttackDistance", &EntityAttackSelector::additionalAttackDistance);
}

// Stores a copy of the chosen entry. The previous choice is not excluded, so the same attack can
// come up twice in a row.
void EntityAttackSelector::SelectNewAttackSetup() {
    lastSelectedSetup = Framework::RandomElement(attackSetups, Toolkit::ViewRandom());
}

Engine::Vector3 EntityAttackSelector::GetAttackPointFor(Engine::Vector3 currentPosition) const {
    const EnemyCharacterView* view = entityView.Get();
    const Engine::Transform* target = view != nullptr ? view->GetTargetViewTransform() : nullptr;
    if (lastSelectedSetup.attackDistance < 0.0F || target == nullptr) {
        return currentPosition;
    }
    // The ragdoll's root body is preferred for the enemy's position; the view's own transform
    // serves when there is none.
    const Toolkit::Ragdoll* ragdoll = view->GetRagdoll();
    const Engine::Rigidbody* root = ragdoll != nullptr ? ragdoll->GetRootRigidbody() : nullptr;
    const Engine::Vector3 body =
        root != nullptr ? root->GetTransform().GetPosition() : view->GetTransform().GetPosition();
    const Engine::Vector3 targetPosition = target->GetPosition();
    // With the target at (0, 0, 0), the body at (10, 0, 0), an attack distance of 2 and an
    // additional 1, the point is (3, 0, 0).
    const Engine::Vector3 direction = Engine::Normalize(body - targetPosition);
    return targetPosition + direction * (lastSelectedSetup.attackDistance + additionalAttackDistance);
}

}  // namespace Kestrova::Vortane::Game
