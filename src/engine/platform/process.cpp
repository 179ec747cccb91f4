#include "engine/platform/process.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/async/background.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves it undeclared

namespace Engine {

namespace Detail {

/// The child and, once it has been reaped, its code. Reaping happens under the lock only, so the pool thread that
/// waits for the exit and the main thread that asks never both reap it.
struct ProcessState {
    pid_t pid = 0;
    std::mutex mutex;
    std::optional<int> exitCode;

    ProcessState() = default;
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;
    /// Reaps a child that has ended by now, so that letting go of it leaves no trace of an ended program.
    ~ProcessState() {
        if (pid > 0) {
            Poll();
        }
    }

    /// Reaps the child if it has exited; the lock must be held.
    void Poll() {
        if (exitCode) {
            return;
        }
        int status = 0;
        const pid_t reaped = waitpid(pid, &status, WNOHANG);
        if (reaped == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (reaped < 0) {
            // Reaped elsewhere, which only a foreign waitpid of every child can do: nothing more can be known.
            exitCode = -1;
        }
    }
};

}  // namespace Detail

Process Process::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    auto state = std::make_shared<Detail::ProcessState>();
    const int failed = posix_spawnp(&state->pid, words.front().c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        throw Error(Format("The program {0} could not be started: {1}.", program.string(), std::strerror(failed)));
    }
    return Process(std::move(state));
}

bool Process::HasExited() const {
    return GetExitCode().has_value();
}

std::optional<int> Process::GetExitCode() const {
    const std::scoped_lock lock(state->mutex);
    state->Poll();
    return state->exitCode;
}

namespace {

Task<int> WaitFor(std::shared_ptr<Detail::ProcessState> state) {
    co_return co_await RunInBackground([state] {
        // Waits without reaping, so that the reaping stays under the lock.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        const std::scoped_lock lock(state->mutex);
        state->Poll();
        return state->exitCode.value_or(-1);
    });
}

}  // namespace

Task<int> Process::WaitForExit() const {
    if (const std::optional<int> code = GetExitCode()) {
        return FromResult(*code);
    }
    return WaitFor(state);
}

}  // namespace Engine
