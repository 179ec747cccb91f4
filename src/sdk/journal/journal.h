#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include "engine/core/json.h"

namespace Engine {
class Clock;
}

namespace Kestrova::Vortane::Sdk {

/// Where the stand-ins of the outside services write every call they receive, one JSON object a line:
///
///     {"time": 12.35, "sdk": "firebase", "call": "logEvent", "args": {"name": "LevelStarted"}}
///
/// `time` is real time in seconds, so that a run on the virtual clock writes the same journal every time. Without a
/// file it writes nowhere. Safe from any thread; each line reaches the file at once, so that a killed run keeps it.
class Journal {
public:
    /// Empty `file` for nowhere; `clock` must outlive the journal.
    Journal(const std::filesystem::path& file, const Engine::Clock& clock);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    bool IsWriting() const { return out.is_open(); }
    /// `args` is an object whose members are the call's parameters, in order.
    void Record(std::string_view sdk, std::string_view call, Engine::Json args);

private:
    const Engine::Clock& clock;
    std::mutex mutex;
    std::ofstream out;
};

}  // namespace Kestrova::Vortane::Sdk
