#pragma once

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
template <class T>
FireAndForget SignalWhenDone(Task<T> task, CompletionSource<std::size_t> source, std::size_t index) {
    try {
        co_await task;
    } catch (...) {  // NOLINT(bugprone-empty-catch): the caller looks at the task itself
    }
    source.SetResult(index);
}
}  // namespace Detail

/// The position of the first task to finish, whether it succeeded or failed.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw Error("WhenAny needs at least one task.");
    }
    CompletionSource<std::size_t> first;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Detail::SignalWhenDone(tasks[i], first, i);
    }
    co_return co_await first.GetTask();
}

}  // namespace Engine
