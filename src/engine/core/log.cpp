/*
 * Sends each log line to the standard output and to the registered sinks, one line at a time under
 * a single lock. Write is the centre: both Exception overloads and ReportUnhandled end there, and
 * the latter then also calls a replaceable hook. A SinkHandle owns the registration of its sink by
 * number and removes it when it is reset, overwritten or destroyed. Sinks receive the text with
 * its markup tags; only a terminal gets them translated to ANSI codes.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "engine/core/math.h"

namespace Engine::Log {
namespace {

// mutex guards the sinks and the output switch. terminal is determined once, when the registry is
// created.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Sink>> sinks;
    std::uint64_t lastId = 0;
    bool standardOutput = true;
    bool terminal = isatty(STDOUT_FILENO) == 1;

    // Separate from mutex, so that the hook can be read or replaced while this thread is running
    // the sinks and holds the other lock.
    std::mutex hookMutex;
    UnhandledErrorHook hook;
};

// Created at the first use, so code that logs during static initialization finds it ready.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

/// Set while this thread runs the sinks, so that a line logged from inside one is dropped instead of deadlocking.
thread_local bool writing = false;

std::string_view Prefix(Level level) {
    switch (level) {
        case Level::Warning:
            return "WARNING";
        case Level::Error:
            return "ERROR";
        case Level::Log:
            break;
    }
    return "LOG";
}

// The sequence for a 24-bit text colour. Components are clamped first, so values above 1 stay at
// 255; pure red gives "38;2;255;0;0".
std::string Ansi(Color color) {
    const auto byte = [](float component) { return RoundToInt(Clamp01(component) * 255.0F); };
    return fmt::format("\x1b[38;2;{};{};{}m", byte(color.r), byte(color.g), byte(color.b));
}

void WriteStandardOutput(Level level, std::string_view text, bool terminal) {
    std::string line;
    if (terminal && level != Level::Log) {
        line = Ansi(level == Level::Error ? Color::Red() : Color::Yellow()) + std::string(Prefix(level)) + "\x1b[39m ";
        line += TagsToAnsi(text);
    } else if (terminal) {
        line = std::string(Prefix(level)) + ' ' + TagsToAnsi(text);
    } else {
        line = std::string(Prefix(level)) + ' ' + std::string(text);
    }
    line += '\n';
    // The line goes out in one call, prefix and line break included, and is flushed so that it
    // shows at once.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void Remove(std::uint64_t id) {
    if (id == 0) {
        return;
    }
    Registry& registry = GetRegistry();
    // Write holds this mutex while it runs the sinks, so once this returns the sink is no longer
    // running. For the same reason a sink must not reset a handle or add a sink itself.
    const std::scoped_lock lock(registry.mutex);
    std::erase_if(registry.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

SinkHandle& SinkHandle::operator=(SinkHandle&& other) noexcept {
    // On self-assignment, Reset would remove the very sink that the handle should keep.
    if (this != &other) {
        Reset();
        id = std::exchange(other.id, 0);
    }
    return *this;
}

SinkHandle::~SinkHandle() {
    Reset();
}

void SinkHandle::Reset() {
    // The id becomes 0 before the removal, so a second Reset does nothing.
    Remove(std::exchange(id, 0));
}

SinkHandle AddSink(Sink sink) {
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    // Ids start at 1, which leaves 0 for a handle without a sink, and they are not reused. A
    // caller that discards the returned handle removes the sink at once.
    registry.sinks.emplace_back(++registry.lastId, std::move(sink));
    return SinkHandle(registry.lastId);
}

bool SetStandardOutput(bool enabled) {
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    // Returns the previous setting, so that a caller can restore it.
    return std::exchange(registry.standardOutput, enabled);
}

std::string TagsToAnsi(std::string_view text) {
    constexpr std::string_view defaultColor = "\x1b[39m";
    std::string result;
    // The colours still open, innermost last.
    std::vector<std::string> colors;
    int bold = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
        // Without a complete tag ahead, the rest is copied after the loop, so "1 < 2" comes out
        // unchanged.
        if (close == std::string_view::npos) {
            break;
        }
        result += text.substr(position, open - position);
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        position = close + 1;
        if (tag.starts_with("color=")) {
            if (const std::optional<Color> color = Color::FromName(tag.substr(6))) {
                colors.push_back(Ansi(*color));
                result += colors.back();
                continue;
            }
        } else if (tag == "/color" && !colors.empty()) {
            colors.pop_back();
            // Closing an inner colour has to send the outer one again, because a terminal does not
            // remember it.
            result += colors.empty() ? std::string(defaultColor) : colors.back();
            continue;
        } else if (tag == "b") {
            ++bold;
            result += "\x1b[1m";
            continue;
        } else if (tag == "/b" && bold > 0) {
            --bold;
            // Only the outermost closing tag ends bold; inner ones just lower the count.
            result += bold > 0 ? "" : "\x1b[22m";
            continue;
        }
        // Not a tag that a terminal can show: it stays as it was written.
        result += text.substr(open, close - open + 1);
    }
    result += text.substr(std::min(position, text.size()));
    if (!colors.empty() || bold > 0) {
        // Tags may be left open; the next line must not inherit them.
        result += "\x1b[0m";
    }
    return result;
}

void Write(Level level, std::string_view text) {
    // Checked before locking, since locking a std::mutex twice on one thread is not allowed. The
    // guard below clears the flag even when something throws.
    if (writing) {
        return;
    }
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    struct Writing {
        Writing() { writing = true; }
        ~Writing() { writing = false; }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
    } const guard;
    if (registry.standardOutput) {
        WriteStandardOutput(level, text, registry.terminal);
    }
    for (const auto& [id, sink] : registry.sinks) {
        try {
            sink(level, text);
        } catch (...) {
            // A sink that fails must not take the log, or the code that logs, down with it.
        }
    }
}

void Exception(const std::exception& exception) {
    Write(Level::Error, exception.what());
}

void Exception(std::exception_ptr exception) {
    if (!exception) {
        return;
    }
    try {
        // Rethrowing is the way to reach the object behind an exception_ptr and its message.
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        Exception(caught);
    } catch (...) {
        Write(Level::Error, "An exception of an unknown type was thrown; throw one derived from std::exception.");
    }
}

UnhandledErrorHook SetUnhandledErrorHook(UnhandledErrorHook hook) {
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.hookMutex);
    return std::exchange(registry.hook, std::move(hook));
}

void ReportUnhandled(std::exception_ptr exception) {
    if (!exception) {
        return;
    }
    Exception(exception);
    Registry& registry = GetRegistry();
    UnhandledErrorHook hook;
    {
        // The hook is copied and called without the lock, so it may itself call
        // SetUnhandledErrorHook.
        const std::scoped_lock lock(registry.hookMutex);
        hook = registry.hook;
    }
    if (hook) {
        hook(exception);
    }
}

}  // namespace Engine::Log
