#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/text.h"

namespace Engine::Log {

enum class Level { Log, Warning, Error };

/// Receives every line. The text keeps its tags: <color=green>, <color=#FF8800>, </color>, <b>, </b>.
using Sink = std::function<void(Level level, std::string_view text)>;

/// Removes its sink when destroyed.
class [[nodiscard]] SinkHandle {
public:
    SinkHandle() = default;
    explicit SinkHandle(std::uint64_t id) : id(id) {}
    SinkHandle(SinkHandle&& other) noexcept : id(std::exchange(other.id, 0)) {}
    SinkHandle& operator=(SinkHandle&& other) noexcept;
    ~SinkHandle();

    /// Removes the sink now; harmless for an empty handle. Once it returns, the sink is not running on any thread.
    void Reset();

private:
    std::uint64_t id = 0;
};

/// Sinks run one at a time, under a lock. A line that a sink logs itself is dropped, since it would come back to it.
SinkHandle AddSink(Sink sink);

/// The standard output receives "LOG text", "WARNING text" and "ERROR text" lines unless turned off; gives the
/// previous setting. A terminal shows the tags as colours, anything else receives them as they are.
bool SetStandardOutput(bool enabled);

/// Turns the tags into ANSI escape sequences, as a terminal shows them.
std::string TagsToAnsi(std::string_view text);

void Write(Level level, std::string_view text);

namespace Detail {

/// The filled-in format, or the format itself where it cannot be filled in: a log line never throws.
template <class... Args>
std::string Compose(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        return TryFormat(format, args...).value_or(std::string(format));
    }
}

}  // namespace Detail

/// These fill in a format as Format does; without arguments the text is taken as it is.
template <class... Args>
void Info(std::string_view format, const Args&... args) {
    Write(Level::Log, Detail::Compose(format, args...));
}

template <class... Args>
void Warning(std::string_view format, const Args&... args) {
    Write(Level::Warning, Detail::Compose(format, args...));
}

template <class... Args>
void Error(std::string_view format, const Args&... args) {
    Write(Level::Error, Detail::Compose(format, args...));
}

/// Logs the text of the exception at level Error.
void Exception(const std::exception& exception);
/// Harmless for an empty pointer.
void Exception(std::exception_ptr exception);

using UnhandledErrorHook = std::function<void(std::exception_ptr)>;

/// Gives the previous hook. An empty hook leaves unhandled errors logged only.
UnhandledErrorHook SetUnhandledErrorHook(UnhandledErrorHook hook);

/// For an error that leaves a callback or a fire-and-forget coroutine: logs it, then passes it to the hook. The
/// caller goes on with its frame.
void ReportUnhandled(std::exception_ptr exception);

/// Runs a callback of game code: an error that leaves it is reported as unhandled, and the caller goes on.
template <class Callback>
void Guard(Callback&& callback) {
    try {
        callback();
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

}  // namespace Engine::Log
