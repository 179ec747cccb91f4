/*
 * Holds the area's points as an ordered list and finds a point's place in it. UpdatePoints
 * rebuilds the list, the ids and the start and finish from the object hierarchy, and the other
 * methods read the stored result. A missing finish is allowed and reads as null.
 */
#include "game/levels/area/points_handler.h"

#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "game/common/required.h"
#include "game/levels/area/level_points.h"

namespace Kestrova::Vortane::Game {

void PointsHandler::Describe(Engine::TypeBuilder<PointsHandler>& type) {
    type.Field("progressPoints", &PointsHandler::progressPoints)
        .Field("startPoint", &PointsHandler::startPoint)
        .Field("completionPoint", &PointsHandler::completionPoint);
}

LevelStartPoint& PointsHandler::StartPoint() const {
    return Required(startPoint, *this, "start point");
}

Point& PointsHandler::InitialPoint() const {
    Point* point = StartPoint().GetObject().GetComponent<Point>();
    if (point == nullptr) {
        throw Engine::Error(
            Engine::Format("The start point \"{0}\" has no Point on its object.", StartPoint().GetObject().GetPath()));
    }
    return *point;
}

int PointsHandler::IndexOf(const Point& point) const {
    // Compares addresses, so only the very same Point object matches, not another with the same
    // id.
    for (std::size_t index = 0; index < progressPoints.size(); ++index) {
        if (progressPoints[index].Get() == &point) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void PointsHandler::UpdatePoints() {
    progressPoints.clear();
    for (Point* point : GetObject().GetComponentsInChildren<Point>()) {
        // The size before the append is the index the point is about to get: the first gets 0, the
        // third 2. Id and list place therefore agree after a rebuild.
        point->id = static_cast<int>(progressPoints.size());
        progressPoints.emplace_back(point);
        if (PointChallengesController* controller = point->ChallengesController()) {
            controller->UpdateChallenges();
        }
    }
    const std::vector<LevelStartPoint*> starts = GetObject().GetComponentsInChildren<LevelStartPoint>();
    // Finding none clears the reference, so a rebuild does not keep a start from an earlier run.
    startPoint = starts.empty() ? Engine::Ref<LevelStartPoint>() : Engine::Ref<LevelStartPoint>(starts.front());
    const std::vector<LevelCompletingPoint*> finishes = GetObject().GetComponentsInChildren<LevelCompletingPoint>();
    completionPoint =
        finishes.empty() ? Engine::Ref<LevelCompletingPoint>() : Engine::Ref<LevelCompletingPoint>(finishes.front());
}

}  // namespace Kestrova::Vortane::Game
