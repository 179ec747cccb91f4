#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "engine/async/frame.h"
#include "engine/core/errors.h"

namespace Engine {

template <class T>
class Task;

namespace Detail {

/// Throws Error off the main thread, where nothing that the main thread completes can be awaited.
void RequireMainThread();

/// A coroutine that awaits a task, waiting in the task's list.
struct TaskWaiter : ListHook {
    std::coroutine_handle<> handle;
    Frame* frame = nullptr;
};

/// What a task and its completion source share: the outcome and who waits for it.
class TaskStateBase {
public:
    enum class Status { Pending, Succeeded, Faulted, Cancelled };

    Status GetStatus() const { return status; }
    bool IsDone() const { return status != Status::Pending; }

    /// Resumes every waiter inside this call, in the order in which they began to wait. A second outcome is ignored.
    bool Finish(Status outcome);
    void Fail(std::exception_ptr failure);
    void RethrowIfFaulted() const;
    void Wait(TaskWaiter& waiter) { waiters.PushBack(waiter); }

protected:
    TaskStateBase() = default;

private:
    Status status = Status::Pending;
    std::exception_ptr error;
    IntrusiveList<TaskWaiter> waiters;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> taskState) : state(std::move(taskState)) {}

    /// A finished task does not suspend; a cancelled one cancels its waiter. A pending one can only be awaited on
    /// the main thread, where it completes.
    bool await_ready() const {
        const bool ready = !state || state->GetStatus() == TaskStateBase::Status::Succeeded ||
                           state->GetStatus() == TaskStateBase::Status::Faulted;
        if (!ready) {
            RequireMainThread();
        }
        return ready;
    }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        Frame& frame = FrameOf(handle);
        if (state->GetStatus() == TaskStateBase::Status::Cancelled) {
            frame.Cancel();
            return true;
        }
        waiter.handle = handle;
        waiter.frame = &frame;
        state->Wait(waiter);
        return true;
    }

    T await_resume() {
        if (!state) {
            throw Error("An empty task was awaited: start one, or test IsValid() first.");
        }
        state->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state->value;
            } else {
                return std::move(*state->value);
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state;
    TaskWaiter waiter;
};

template <class T>
class TaskPromise;

/// Destroys the finished frame first, so that its destructors have run, and then resumes the waiters.
struct TaskFinal {
    bool await_ready() const noexcept { return false; }
    template <class T>
    void await_suspend(std::coroutine_handle<TaskPromise<T>> handle) noexcept;
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase : public Frame {
public:
    template <class... Args>
    explicit TaskPromiseBase(Args&... args) : Frame(false, args...), state(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    /// A frame destroyed before it finished cancels its task, and so whoever awaits it.
    ~TaskPromiseBase() override {
        Unlink();
        if (!finished) {
            state->Finish(TaskStateBase::Status::Cancelled);
        }
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinal final_suspend() const noexcept { return {}; }
    void unhandled_exception() { failure = std::current_exception(); }

protected:
    friend struct TaskFinal;

    std::shared_ptr<TaskState<T>> state;
    std::exception_ptr failure;
    bool finished = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    using TaskPromiseBase<T>::TaskPromiseBase;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    using TaskPromiseBase<void>::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() const {}
};

template <class T>
void TaskFinal::await_suspend(std::coroutine_handle<TaskPromise<T>> handle) noexcept {
    // A task that ends on a pool thread completes on the main thread, where its waiters are.
    handle.promise().EndOnMainThread(handle, [handle] {
        TaskPromise<T>& promise = handle.promise();
        promise.finished = true;
        const std::shared_ptr<TaskState<T>> state = promise.state;
        const std::exception_ptr failure = promise.failure;
        handle.destroy();
        if (failure) {
            state->Fail(failure);
        } else {
            state->Finish(TaskStateBase::Status::Succeeded);
        }
    });
}

}  // namespace Detail

/// The result of an asynchronous operation: a coroutine that starts at once and runs to its first pending wait,
/// or the task of a CompletionSource. Awaiting a finished task does not suspend; completion resumes every waiter
/// inside the completing call; an error that nobody awaits is silent. A cancelled task quietly cancels its waiters.
template <class T = void>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    /// An empty task: it is not valid, and awaiting it throws.
    Task() = default;

    bool IsValid() const { return state != nullptr; }
    bool IsCompleted() const { return state && state->IsDone(); }
    bool IsSucceeded() const { return Is(Detail::TaskStateBase::Status::Succeeded); }
    bool IsFaulted() const { return Is(Detail::TaskStateBase::Status::Faulted); }
    bool IsCancelled() const { return Is(Detail::TaskStateBase::Status::Cancelled); }

    /// The result of a task that succeeded; rethrows its error, and throws Error while it is pending or cancelled.
    T GetResult() const {
        if (!IsCompleted() || IsCancelled()) {
            throw Error(IsCancelled() ? "The result of a cancelled task was asked for."
                                      : "The result of a task was asked for before it finished: await it instead.");
        }
        state->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) {
            return *state->value;
        }
    }

    Detail::TaskAwaiter<T> operator co_await() const { return Detail::TaskAwaiter<T>(state); }

private:
    template <class>
    friend class Detail::TaskPromise;
    template <class>
    friend class CompletionSource;

    explicit Task(std::shared_ptr<Detail::TaskState<T>> taskState) : state(std::move(taskState)) {}
    bool Is(Detail::TaskStateBase::Status status) const { return state && state->GetStatus() == status; }

    std::shared_ptr<Detail::TaskState<T>> state;
};

/// A task that code completes by hand: from a callback, an event or another thread's result posted back.
/// A second completion is harmless and reports false.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state(std::make_shared<Detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state); }
    bool IsCompleted() const { return state->IsDone(); }

    template <class U = T>
        requires(!std::is_void_v<T>)
    bool SetResult(U&& value) {
        if (state->IsDone()) {
            return false;
        }
        state->value.emplace(std::forward<U>(value));
        return state->Finish(Detail::TaskStateBase::Status::Succeeded);
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        return state->Finish(Detail::TaskStateBase::Status::Succeeded);
    }
    bool SetException(std::exception_ptr failure) {
        if (state->IsDone()) {
            return false;
        }
        state->Fail(std::move(failure));
        return true;
    }
    bool Cancel() { return state->Finish(Detail::TaskStateBase::Status::Cancelled); }

private:
    std::shared_ptr<Detail::TaskState<T>> state;
};

/// A task that has already succeeded.
inline Task<> CompletedTask() {
    CompletionSource<> source;
    source.SetResult();
    return source.GetTask();
}

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    CompletionSource<std::decay_t<T>> source;
    source.SetResult(std::forward<T>(value));
    return source.GetTask();
}

template <class T>
Task<T> Detail::TaskPromise<T>::get_return_object() {
    this->SetHandle(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<T>(this->state);
}

inline Task<void> Detail::TaskPromise<void>::get_return_object() {
    SetHandle(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<void>(this->state);
}

}  // namespace Engine
