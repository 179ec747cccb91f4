/*
 * Runs submitted work on a fixed set of threads sharing one locked queue: a thread sleeps until
 * work arrives, takes the oldest entry and runs it outside the lock.
 */
#include "engine/async/thread_pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {

ThreadPool::ThreadPool(unsigned threadCount) {
    if (threadCount == 0) {
        // The core count may be reported as 0; raising it to 2 first keeps the unsigned
        // subtraction from wrapping. 8 cores give 7 threads, 0 or 1 give one.
        threadCount = std::max(std::thread::hardware_concurrency(), 2U) - 1;
    }
    for (unsigned i = 0; i < threadCount; ++i) {
        threads.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void ThreadPool::Submit(std::function<void()> work) {
    {
        const std::scoped_lock lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Empty here means stopping, so queued work still runs before the thread ends.
            if (queue.empty()) {
                return;
            }
            work = std::move(queue.front());
            queue.pop_front();
        }
        try {
            work();
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

}  // namespace Engine
