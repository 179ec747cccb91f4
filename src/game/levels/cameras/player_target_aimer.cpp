/*
 * Decides what the head camera's target group contains by clearing and refilling its member list
 * in one pass. A rebuild starts from the first points handed in, from a PointChanged signal, or
 * from Update while the per-frame flag is set. It takes one of two paths: the view targets of the
 * current and next point, or the active targets of the current point's challenges, each with a
 * weight. The group and a current point must both be in place before a rebuild has any effect.
 */
#include "game/levels/cameras/player_target_aimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/target_group.h"
#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

void PlayerTargetAimer::Describe(Engine::TypeBuilder<PlayerTargetAimer>& type) {
    type.Inject(&PlayerTargetAimer::SignalBus)
        .Inject(&PlayerTargetAimer::customEnemyTiming)
        .Field("theNearestEnemyFocusWeight", &PlayerTargetAimer::theNearestEnemyFocusWeight)
        .Field("roundingValueToDecimal", &PlayerTargetAimer::roundingValueToDecimal)
        .Field("rigTargetRadius", &PlayerTargetAimer::rigTargetRadius)
        .Field("maxDistanceToPlayerFocusWeight", &PlayerTargetAimer::maxDistanceToPlayerFocusWeight)
        .Field("minDistanceToPlayerFocusWeight", &PlayerTargetAimer::minDistanceToPlayerFocusWeight)
        .Field("distanceToPlayerRadius", &PlayerTargetAimer::distanceToPlayerRadius)
        .Field("maxDistanceToTheNearestEnemyFocusWeight", &PlayerTargetAimer::maxDistanceToTheNearestEnemyFocusWeight)
        .Field("minDistanceToTheNearestEnemyFocusWeight", &PlayerTargetAimer::minDistanceToTheNearestEnemyFocusWeight)
        .Field("distanceToTheNearestEnemyRadius", &PlayerTargetAimer::distanceToTheNearestEnemyRadius);
}

// Only stores the references and builds nothing, so it has to come before AddFirstTarget for the
// first framing to reach the group.
void PlayerTargetAimer::InitWith(PlayerCharacterView& playerView, Engine::TargetGroup& group) {
    player = Engine::Ref<PlayerCharacterView>(playerView);
    targetGroup = Engine::Ref<Engine::TargetGroup>(group);
}

// `next` may be null, as at the end of a level; AddPointTargets then frames the current point
// alone.
void PlayerTargetAimer::AddFirstTarget(Point& point, Point* next) {
    currentPoint = Engine::Ref<Point>(point);
    nextPoint = Engine::Ref<Point>(next);
    SetNewTarget();
}

void PlayerTargetAimer::Start() {
    SignalBus->Subscribe<PointChanged>(this, &PlayerTargetAimer::OnPointChanged);
}

void PlayerTargetAimer::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<PointChanged>(this, &PlayerTargetAimer::OnPointChanged);
    }
}

void PlayerTargetAimer::Update() {
    // SetNewTarget raises this flag when a point that is not empty has no active target, and
    // lowers it at an empty point.
    if (updateInfoEachFrame) {
        SetNewTarget();
    }
}

void PlayerTargetAimer::OnPointChanged(const PointChanged& signal) {
    // Both points are stored before the rebuild, which reads them from the fields. They are kept
    // even when a delay makes the rebuild return early, so the next one uses them.
    currentPoint = signal.Current;
    nextPoint = signal.Next;
    SetNewTarget();
}

void PlayerTargetAimer::SetNewTarget() {
    // During the delay the group keeps its earlier members and the camera holds its framing.
    if (customEnemyTiming->IsInDelay()) {
        return;
    }
    Engine::TargetGroup* group = targetGroup.Get();
    Point* point = currentPoint.Get();
    if (group == nullptr || point == nullptr) {
        return;
    }
    // Cleared only after the checks above, so a rebuild that cannot go on leaves the old members
    // in place.
    group->members.clear();
    if (point->IsEmpty()) {
        updateInfoEachFrame = false;
        AddPointTargets();
        return;
    }

    // A point without a challenges controller gives an empty list and ends in the branch without a
    // nearest target.
    const std::vector<Engine::Ref<ICameraTarget>> targets = point->ChallengesController() != nullptr
                                                                ? point->ChallengesController()->ViewTargets
                                                                : std::vector<Engine::Ref<ICameraTarget>>{};
    const PlayerCharacterView* playerView = player.Get();
    // Without a player, distances are measured from the group's own position.
    const Engine::Vector3 playerPosition =
        playerView != nullptr ? playerView->GetTransform().GetPosition() : group->GetTransform().GetPosition();
    nearestEnemy.Reset();
    // Starting at infinity lets the first active target win; the strict comparison below keeps the
    // earlier listed one on a tie.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<ICameraTarget>& listed : targets) {
        ICameraTarget* target = listed.Get();
        if (target == nullptr || !target->IsActive()) {
            continue;
        }
        const float distance = glm::distance(playerPosition, target->GetViewTarget().GetPosition());
        if (distance < nearest) {
            nearest = distance;
            nearestEnemy = listed;
        }
    }
    ICameraTarget* nearestTarget = nearestEnemy.Get();
    if (nearestTarget == nullptr) {
        // Targets may become active later without a PointChanged, so the points are framed for now
        // and the search is repeated each frame.
        updateInfoEachFrame = true;
        AddPointTargets();
        return;
    }
    const Engine::Vector3 nearestPosition = nearestTarget->GetViewTarget().GetPosition();
    for (std::size_t index = 0; index < targets.size(); ++index) {
        ICameraTarget* target = targets[index].Get();
        if (target == nullptr || !target->IsActive()) {
            continue;
        }
        Engine::Transform& view = target->GetViewTarget();
        float weight = theNearestEnemyFocusWeight;
        if (index != 0) {
            // The two parts add up. With the default settings, a target 2 from the player and 6
            // from the nearest one gets 2.25 + 0.5 = 2.75, and the sum stays between 1 and 8.
            weight = Weight(glm::distance(playerPosition, view.GetPosition()), distanceToPlayerRadius,
                            maxDistanceToPlayerFocusWeight, minDistanceToPlayerFocusWeight) +
                     Weight(glm::distance(nearestPosition, view.GetPosition()), distanceToTheNearestEnemyRadius,
                            maxDistanceToTheNearestEnemyFocusWeight, minDistanceToTheNearestEnemyFocusWeight);
        }
        AddMember(view, weight);
    }
}

// Uses the current point and the group unchecked, as SetNewTarget has already returned if either
// is null.
void PlayerTargetAimer::AddPointTargets() {
    AddMember(currentPoint->ViewTarget(), theNearestEnemyFocusWeight);
    if (Point* next = nextPoint.Get()) {
        AddMember(next->ViewTarget(), theNearestEnemyFocusWeight);
    }
}

void PlayerTargetAimer::AddMember(Engine::Transform& target, float weight) {
    targetGroup->members.push_back(
        {.target = Engine::Ref<Engine::Transform>(target), .weight = weight, .radius = rigTargetRadius});
}

// Falls in a straight line from maxWeight at distance 0 to minWeight at the radius and stays there
// beyond it, then is rounded to the set number of decimals. With radius 4, weights 4 to 0.5 and 3
// decimals, distance 1.5 gives 2.6875, rounded to 2.688. The radius must be above 0, because Remap
// divides by it.
float PlayerTargetAimer::Weight(float distance, float radius, float maxWeight, float minWeight) const {
    const float remapped = Remap(std::min(distance, radius), 0.0F, radius, maxWeight, minWeight);
    const float scale = std::pow(10.0F, static_cast<float>(roundingValueToDecimal));
    return Engine::RoundHalfEven(remapped * scale) / scale;
}

}  // namespace Kestrova::Vortane::Game
