#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

/// Worker threads for work that must not hold up the frame, such as packing a save. Work never touches the scene:
/// it hands its result back to the main thread through the scheduler.
class ThreadPool {
public:
    /// Without a count, one thread fewer than the machine has cores, and at least one.
    explicit ThreadPool(unsigned threadCount = 0);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    /// Finishes the work already queued, then joins the threads.
    ~ThreadPool();

    void Submit(std::function<void()> work);

private:
    void Work();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace Engine
