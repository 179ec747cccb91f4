#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Engine::Testing {

/// Collects the log lines written while it lives, from any thread, and keeps them off the standard output.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;

        bool operator==(const Line&) const = default;
    };

    LogCapture() : standardOutput(Log::SetStandardOutput(false)) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        sink.Reset();
        Log::SetStandardOutput(standardOutput);
    }

    std::vector<Line> GetLines() const {
        const std::scoped_lock lock(mutex);
        return lines;
    }

    /// The texts of the lines at one level.
    std::vector<std::string> GetTexts(Log::Level level) const {
        std::vector<std::string> texts;
        for (const Line& line : GetLines()) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    /// Whether a line at this level holds the fragment.
    bool Contains(Log::Level level, std::string_view fragment) const {
        return std::ranges::any_of(GetLines(), [&](const Line& line) {
            return line.level == level && line.text.find(fragment) != std::string::npos;
        });
    }

    void Clear() {
        const std::scoped_lock lock(mutex);
        lines.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    bool standardOutput;
    Log::SinkHandle sink = Log::AddSink([this](Log::Level level, std::string_view text) {
        const std::scoped_lock lock(mutex);
        lines.push_back({level, std::string(text)});
    });
};

}  // namespace Engine::Testing
