/*
 * Hands a touched collider's transform to the current filter, and drops the touch when no attack
 * has set one.
 */
#include "game/enemies/character/attacking_trigger.h"

#include "engine/core/log.h"
#include "engine/physics/colliders.h"

namespace Kestrova::Vortane::Game {

void AttackingTrigger::Created() {
    // A missing collider is logged and nothing more; the component stays in place.
    if (GetComponent<Engine::Collider>() == nullptr) {
        Engine::Log::Error("An attacking trigger needs a collider on its object: {0}", GetObject().GetName());
    }
}

void AttackingTrigger::OnTriggerEnter(const Engine::Contact& contact) {
    Engine::Collider* other = contact.otherCollider.Get();
    if (triggerFilter && other != nullptr) {
        triggerFilter->FilterTransform(other->GetTransform());
    }
}

}  // namespace Kestrova::Vortane::Game
