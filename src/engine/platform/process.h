#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"

namespace Engine {

namespace Detail {
struct ProcessState;
}

/// A program that the game started, whose exit it can await. Copies share the one process. Letting go of it neither
/// stops the program nor waits for it.
class Process {
public:
    /// Starts `program` (a path, or a name looked up on the search path) with its arguments; throws Error naming the
    /// program when it cannot be started.
    static Process Start(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

    bool HasExited() const;
    /// The exit code once it has exited: the program's own, or 128 plus the signal that ended it.
    std::optional<int> GetExitCode() const;

    /// Completes with the exit code, at once when the program has already exited, else on the main thread once a
    /// pool thread has seen it end.
    Task<int> WaitForExit() const;
    Detail::TaskAwaiter<int> operator co_await() const { return WaitForExit().operator co_await(); }

private:
    explicit Process(std::shared_ptr<Detail::ProcessState> shared) : state(std::move(shared)) {}

    std::shared_ptr<Detail::ProcessState> state;
};

}  // namespace Engine
