/*
 * Tracks a set of collectables below one object and ends the challenge when none is left to
 * gather. UpdateChallengeTargetList fills the list that the other methods walk, and StartChallenge
 * enables what remains. Each gathered item then reports through OnGathered, which checks the whole
 * list again. Subscribe and Unsubscribe act on the list as it stands, so it should not be rebuilt
 * between the two.
 */
#include "game/levels/collectable_controller.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/common/camera_target.h"

namespace Kestrova::Vortane::Game {

void CollectableController::Describe(Engine::TypeBuilder<CollectableController>& type) {
    type.Field("specification", &CollectableController::specification)
        .Field("significance", &CollectableController::significance)
        .Field("cameraTargetPriority", &CollectableController::cameraTargetPriority)
        .Field("priority", &CollectableController::priority)
        .Field("pointCollectableItems", &CollectableController::pointCollectableItems);
}

// These fields are inherited, so they are assigned in the body; an initializer list cannot name a
// base class's members.
CollectableController::CollectableController() {
    specification = ChallengeSpecification::Chest;
    significance = ChallengeSignificance::Blocker;
    cameraTargetPriority = CameraTargetPriority::Moderate;
    priority = ChallengePriority::Low;
}

bool CollectableController::IsCompleted() const {
    // An item that has gone counts as gathered, so it cannot block the challenge. An empty list is
    // complete too, as `all_of` is true for it.
    return std::ranges::all_of(pointCollectableItems, [](const Engine::Ref<ICollectable>& item) {
        const ICollectable* alive = item.Get();
        return alive == nullptr || alive->WasGathered();
    });
}

std::vector<Engine::Ref<ICameraTarget>> CollectableController::CameraViewTargets() const {
    std::vector<Engine::Ref<ICameraTarget>> targets;
    for (const Engine::Ref<ICollectable>& item : pointCollectableItems) {
        ICollectable* alive = item.Get();
        if (alive == nullptr || alive->WasGathered()) {
            continue;
        }
        // An item that is no camera target is left out here but still counts towards completion.
        if (auto* target = dynamic_cast<ICameraTarget*>(alive)) {
            targets.emplace_back(target);
        }
    }
    return targets;
}

void CollectableController::UpdateChallengeTargetList() {
    // Cleared first, so that a repeated call does not list items twice.
    pointCollectableItems.clear();
    for (ICollectable* item : GetObject().GetComponentsInChildren<ICollectable>()) {
        pointCollectableItems.emplace_back(item);
    }
}

void CollectableController::StartChallenge() {
    // With nothing left to gather no OnGathered would follow, so completion has to be reported
    // here.
    if (IsCompleted()) {
        Complete();
        return;
    }
    for (const Engine::Ref<ICollectable>& item : pointCollectableItems) {
        if (ICollectable* alive = item.Get(); alive != nullptr && !alive->WasGathered()) {
            alive->Enable();
        }
    }
}

void CollectableController::DisableAllChallengeObjects() {
    for (const Engine::Ref<ICollectable>& item : pointCollectableItems) {
        if (ICollectable* alive = item.Get()) {
            alive->SceneObject().SetActive(false);
        }
    }
}

void CollectableController::Subscribe() {
    for (const Engine::Ref<ICollectable>& item : pointCollectableItems) {
        // Items that have gone are passed over, here and in Unsubscribe.
        if (ICollectable* alive = item.Get()) {
            alive->OnGathered.Add(this, &CollectableController::OnGathered);
        }
    }
}

void CollectableController::Unsubscribe() {
    for (const Engine::Ref<ICollectable>& item : pointCollectableItems) {
        if (ICollectable* alive = item.Get()) {
            alive->OnGathered.Remove(this, &CollectableController::OnGathered);
        }
    }
}

// Which item was gathered does not matter, as the state of all is read again. An item must already
// answer true to WasGathered when it raises the event, or the last one would not complete the
// challenge.
void CollectableController::OnGathered(ICollectable& /*collectable*/) {
    CheckIfChallengeCompleted();
}

void CollectableController::CheckIfChallengeCompleted() {
    if (IsCompleted()) {
        Complete();
    }
}

}  // namespace Kestrova::Vortane::Game
