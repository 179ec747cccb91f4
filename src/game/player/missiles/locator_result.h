#pragma once

#include <functional>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "toolkit/locators/locator_result.h"

namespace Kestrova::Vortane::Game {

/// What one of the game's locators found: the nearest component of kind T on the collider's object or up its
/// parents, the collider, and where and facing which way it was found, in world space. A type of its own, never
/// mixed with the combat toolkit's result of the same shape.
template <class T>
struct LocatorResult {
    Engine::Ref<T> result;
    Engine::Ref<Engine::Collider> locatedCollider;
    Engine::Vector3 position{0.0F};
    Engine::Vector3 normal{0.0F};
};

template <class T>
using LocatorResults = std::vector<LocatorResult<T>>;

/// Hears each result of a search as it is delivered; may be empty.
template <class T>
using LocatedCallback = std::function<void(const LocatorResult<T>&)>;

namespace Detail {

/// Expand and cast times at or below this count as none; the same tolerance as the toolkit's locators.
constexpr float locatorTolerance = Toolkit::Detail::locatorTolerance;

/// A result waiting for its front to pass: `delay` seconds of game time after the search began.
template <class T>
struct PendingResult {
    LocatorResult<T> located;
    float delay = 0.0F;
};

/// Seconds that a front spreading `reach` metres in `duration` seconds takes to cover `distance`; 0 when the
/// duration is none.
inline float FrontDelay(float distance, float reach, float duration) {
    return duration > locatorTolerance ? distance / (reach / duration) : 0.0F;
}

/// Cancels a search's task when its delivery ends unfinished, so that whoever awaits it goes quietly, as with any
/// work whose owner has gone, rather than waiting for good.
template <class T>
struct CancelUnfinished {
    explicit CancelUnfinished(Engine::CompletionSource<LocatorResults<T>> source) : completion(std::move(source)) {}
    CancelUnfinished(const CancelUnfinished&) = delete;
    CancelUnfinished& operator=(const CancelUnfinished&) = delete;
    ~CancelUnfinished() { completion.Cancel(); }

    Engine::CompletionSource<LocatorResults<T>> completion;
};

/// Hands each pending result over once its delay is strictly below the game time that has passed: a pass within the
/// starting call, then one a frame. Completes the source with what it delivered, in delivery order, in the pass that
/// finds nothing pending. With `dropDestroyed` a result whose component has gone meanwhile is dropped unseen. As a
/// routine of the locator it ends with the locator's activity; the rest is then never delivered, and the task is
/// cancelled.
template <class T>
Engine::Routine DeliverResults(Engine::Component& locator, std::vector<PendingResult<T>> pending,
                               LocatedCallback<T> onLocated, Engine::CompletionSource<LocatorResults<T>> completion,
                               bool dropDestroyed) {
    (void)locator;
    const CancelUnfinished<T> unfinished{completion};
    LocatorResults<T> delivered;
    float elapsed = 0.0F;
    for (;;) {
        if (pending.empty()) {
            completion.SetResult(std::move(delivered));
            co_return;
        }
        std::vector<PendingResult<T>> due;
        std::erase_if(pending, [&](PendingResult<T>& waiting) {
            if (waiting.delay < elapsed) {
                due.push_back(std::move(waiting));
                return true;
            }
            return false;
        });
        for (const PendingResult<T>& ready : due) {
            if (dropDestroyed && !ready.located.result) {
                continue;
            }
            delivered.push_back(ready.located);
            if (onLocated) {
                onLocated(ready.located);
            }
        }
        co_await Engine::NextFrame();
        elapsed += Engine::Scheduler::Current().GetClock().GetDeltaTime();
    }
}

/// Starts the delivery on the locator and gives the task of what it delivers. On an inactive locator, which runs no
/// routine, the task is cancelled at once.
template <class T>
Engine::Task<LocatorResults<T>> StartDelivery(Engine::Component& locator, std::vector<PendingResult<T>> pending,
                                              LocatedCallback<T> onLocated, bool dropDestroyed) {
    Engine::CompletionSource<LocatorResults<T>> completion;
    if (!DeliverResults<T>(locator, std::move(pending), std::move(onLocated), completion, dropDestroyed).IsRunning()) {
        completion.Cancel();
    }
    return completion.GetTask();
}

}  // namespace Detail
}  // namespace Kestrova::Vortane::Game
