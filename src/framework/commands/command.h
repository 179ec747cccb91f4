#pragma once

#include <functional>

#include "engine/async/task.h"

namespace Kestrova::Vortane::Framework {

/// One step of a command chain. The chain creates it fresh for each firing of its signal and awaits Execute before
/// the next step starts; a step that is cancelled by the time its task completes ends the chain there.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual bool IsCanceled() const = 0;
    virtual Engine::Task<> Execute() = 0;
};

/// The base of asynchronous steps: the chain goes on when the task that Execute returns completes.
class Command : public ICommand {
public:
    bool IsCanceled() const final { return canceled; }

protected:
    /// Ends the chain after this step; only a call made while the step runs counts.
    void Cancel() { canceled = true; }

private:
    bool canceled = false;
};

/// The base of synchronous steps that may hold the chain: Run locks it and a later Unlock releases it, after a
/// fade, a scene load, a closed window or an ad. Only a Lock inside Run holds the chain; an Unlock before Run
/// returns lets it go on at once, and a late or second Unlock is harmless.
class LockableCommand : public ICommand {
public:
    bool IsCanceled() const final { return canceled; }
    Engine::Task<> Execute() final;

    void Lock() { locked = true; }
    void Unlock() { release.SetResult(true); }
    /// Unlock as a callback that may outlive the command: a view or a routine calls it when it is done, and a
    /// call after the chain has gone does nothing.
    std::function<void()> GetUnlock() const {
        return [release = release]() mutable { release.SetResult(true); };
    }

protected:
    /// The step itself, which returns at once.
    virtual void Run() = 0;
    void Cancel() { canceled = true; }

private:
    Engine::CompletionSource<bool> release;
    bool locked = false;
    bool canceled = false;
};

}  // namespace Kestrova::Vortane::Framework
