#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/type_builder.h"
#include "game/common/point_challenge.h"

namespace Kestrova::Vortane::Game {

/// The collectables challenge of a point: its things to gather are made available when it starts, and it is
/// complete once all of them are gathered.
class CollectableController final : public PointChallenge {
public:
    static void Describe(Engine::TypeBuilder<CollectableController>& type);

    CollectableController();

    const std::vector<Engine::Ref<ICollectable>>& PointCollectableItems() const { return pointCollectableItems; }

    /// With nothing to gather, or once everything is gathered.
    bool IsCompleted() const override;
    /// What is not gathered yet.
    std::vector<Engine::Ref<ICameraTarget>> CameraViewTargets() const override;
    /// The items become the collectables on the active objects below the controller.
    void UpdateChallengeTargetList() override;
    /// Makes every item not gathered yet available, at every start; with nothing left to gather it completes.
    void StartChallenge() override;
    void DisableAllChallengeObjects() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void CheckIfChallengeCompleted();

    /// Stored in the scene, and read again from the objects below when the controller starts.
    std::vector<Engine::Ref<ICollectable>> pointCollectableItems;

protected:
    /// Not at its creation: the objects below are not active yet then.
    void Start() override { UpdateChallengeTargetList(); }

private:
    void OnGathered(ICollectable& collectable);
};

}  // namespace Kestrova::Vortane::Game
