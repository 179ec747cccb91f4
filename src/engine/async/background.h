#pragma once

#include <type_traits>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/thread_pool.h"

namespace Engine {

/// Runs `work` on a pool thread and completes the task on the main thread with its result or its error.
/// The work must not touch the scene or anything else of the main thread, nor wait for it.
template <class Work>
Task<std::invoke_result_t<Work>> RunInBackground(Work work) {
    using Result = std::invoke_result_t<Work>;
    CompletionSource<Result> source;
    Scheduler& scheduler = Scheduler::Current();
    scheduler.BeginBackgroundWork();
    scheduler.GetThreadPool().Submit([work = std::move(work), source, &scheduler]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                scheduler.PostBackgroundResult([source]() mutable { source.SetResult(); });
            } else {
                scheduler.PostBackgroundResult(
                    [source, result = work()]() mutable { source.SetResult(std::move(result)); });
            }
        } catch (...) {
            scheduler.PostBackgroundResult(
                [source, failure = std::current_exception()]() mutable { source.SetException(failure); });
        }
    });
    return source.GetTask();
}

}  // namespace Engine
