#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {

/// What a locator found: the nearest component of kind T on the collider's object or up its parents, the
/// collider, and where and facing which way it was found, in world space.
template <class T>
struct LocatorResult {
    Engine::Ref<T> result;
    Engine::Ref<Engine::Collider> locatedCollider;
    Engine::Vector3 position{0.0F};
    Engine::Vector3 normal{0.0F};
};

template <class T>
using LocatorResults = std::vector<LocatorResult<T>>;

/// Hears each result of a search as it is released; may be empty.
template <class T>
using LocatedCallback = std::function<void(const LocatorResult<T>&)>;

namespace Detail {

/// Durations and distances at or below this count as none.
constexpr float locatorTolerance = 1e-4F;

/// A result is refused when the list already holds its collider or, unless duplicates are wanted, its component.
template <class T>
bool ShouldAppendResult(const Engine::Ref<Engine::Collider>& collider, const Engine::Ref<T>& result,
                        const LocatorResults<T>& list, bool appendDuplicates) {
    return std::ranges::none_of(list, [&](const LocatorResult<T>& listed) {
        return listed.locatedCollider == collider || (!appendDuplicates && listed.result == result);
    });
}

/// How far a search has come: 1 for a search without duration.
inline float SearchProgress(float timeLeft, float duration) {
    return duration > locatorTolerance ? std::clamp(1.0F - timeLeft / duration, 0.0F, 1.0F) : 1.0F;
}

inline float FrameDeltaTime() {
    return Engine::Scheduler::Current().GetClock().GetDeltaTime();
}

/// Queries once per frame, over a reach that grows with game time from 0 to the locator's full reach, and reports
/// what each query adds. The first query runs within the call. `query(results, reach)` appends to the list. As the
/// locator is the first parameter, the search belongs to it and ends with it.
template <class T, class Locator, class Query>
Engine::Task<LocatorResults<T>> LocateExpanding(Locator& locator, Query query, LocatedCallback<T> onLocated) {
    float timeLeft = locator.GetSearchDuration();
    LocatorResults<T> results;
    for (;;) {
        const float progress = SearchProgress(timeLeft, locator.GetSearchDuration());
        const std::size_t start = results.size();
        query(results, locator.GetSearchReach() * progress);
        for (std::size_t i = start; i < results.size(); ++i) {
            if (onLocated) {
                onLocated(results[i]);
            }
        }
        timeLeft -= FrameDeltaTime();
        co_await Engine::Seconds(0.0);
        if (!(timeLeft > locatorTolerance)) {
            co_return results;
        }
    }
}

/// Queries once over the full reach, then releases each result when a front moving out from where the anchor stood
/// passes it, at reach / duration units per second of game time, the first release a frame after the call. Results
/// beyond the last front, or at the anchor itself, stay unreported but listed; one whose component was destroyed
/// meanwhile is not reported.
template <class T, class Locator, class Query>
Engine::Task<LocatorResults<T>> LocateDelayed(Locator& locator, Query query, LocatedCallback<T> onLocated) {
    LocatorResults<T> results;
    query(results, locator.GetSearchReach());
    const auto report = [&onLocated](const LocatorResult<T>& located) {
        if (onLocated && located.result) {
            onLocated(located);
        }
    };
    if (locator.GetSearchDuration() < locatorTolerance) {
        std::ranges::for_each(results, report);
        co_return results;
    }
    const Engine::Vector3 origin = locator.GetAnchorPosition();
    std::vector<float> distances;
    for (const LocatorResult<T>& located : results) {
        distances.push_back(glm::distance(origin, located.position));
    }
    float timeLeft = locator.GetSearchDuration();
    float previousFront = 0.0F;
    while (timeLeft >= 0.0F) {
        const float front = locator.GetSearchReach() * SearchProgress(timeLeft, locator.GetSearchDuration());
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (previousFront < distances[i] && distances[i] <= front) {
                report(results[i]);
            }
        }
        co_await Engine::Seconds(0.0);
        timeLeft -= FrameDeltaTime();
        previousFront = front;
    }
    co_return results;
}

}  // namespace Detail
}  // namespace Kestrova::Vortane::Toolkit
