#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

class LevelStartPoint;
class LevelCompletingPoint;

/// The points of a level area in travel order, with the start and the finish.
class PointsHandler final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PointsHandler>& type);

    const std::vector<Engine::Ref<Point>>& LevelPoints() const { return progressPoints; }
    LevelStartPoint& StartPoint() const;
    LevelCompletingPoint* CompletionPoint() const { return completionPoint.Get(); }
    /// The point on the start point's own object; throws Error without one.
    Point& InitialPoint() const;
    /// The place of the point in the travel order, or -1.
    int IndexOf(const Point& point) const;

    /// Authoring: the points become every active Point below in hierarchy order, numbered from 0, each with its
    /// challenges read again; the start and the finish become the first of their kind below.
    void UpdatePoints();

    std::vector<Engine::Ref<Point>> progressPoints;
    Engine::Ref<LevelStartPoint> startPoint;
    Engine::Ref<LevelCompletingPoint> completionPoint;
};

}  // namespace Kestrova::Vortane::Game
