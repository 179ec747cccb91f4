#pragma once

#include <memory>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"

namespace Engine {

/// A task that ends after the seconds of real time (0 or less: in a later frame), to wait for beside other tasks.
/// The virtual clock of scripted runs counts it too.
inline Task<> Delay(double seconds) {
    co_await Seconds(seconds);
}

/// The same task without its result.
template <class T>
Task<> Discard(Task<T> task) {
    co_await task;
}

/// Waits for every task, then fails with the error of the first that failed, in list order.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    for (const Task<T>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> all;
    (all.push_back(Discard(std::move(tasks))), ...);
    co_await WhenAll(std::move(all));
}

namespace Detail {
/// What the watchers of one WhenAny share: the position of the first task to finish, and how many still watch,
/// counted from the start for all of them, so that one that ends at once does not find itself the last.
struct Race {
    CompletionSource<std::size_t> first;
    std::size_t watching = 0;
};

/// Counts a watcher out when its frame goes, however it ends; the last one out cancels a race that nobody won, as
/// when every task was cancelled.
class Watching {
public:
    explicit Watching(std::shared_ptr<Race> shared) : race(std::move(shared)) {}
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
    ~Watching() {
        if (--race->watching == 0) {
            race->first.Cancel();
        }
    }

private:
    std::shared_ptr<Race> race;
};

/// Belongs to `watchers`, so that it ends when the race does and leaves no waiter on a task that lost.
template <class T>
FireAndForget SignalWhenDone(CoroutineOwner& /*watchers*/, Task<T> task, std::shared_ptr<Race> race,
                             std::size_t index) {
    const Watching watching(race);
    try {
        co_await task;
    } catch (...) {  // NOLINT(bugprone-empty-catch): the caller looks at the task itself
    }
    race->first.SetResult(index);
}
}  // namespace Detail

/// The position of the first task to finish, whether it succeeded or failed; cancelled when every task is. The tasks
/// that lose go on as they were, and nothing of the race waits for them any more.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw Error("WhenAny needs at least one task.");
    }
    const auto race = std::make_shared<Detail::Race>();
    race->watching = tasks.size();
    const Task<std::size_t> first = race->first.GetTask();
    // Declared after the race, so that it ends the watchers still waiting before anything else of this frame goes.
    CoroutineOwner watchers;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Detail::SignalWhenDone(watchers, tasks[i], race, i);
    }
    co_return co_await first;
}

}  // namespace Engine
