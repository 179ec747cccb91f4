/*
 * Writes service calls to a file, one line of JSON each. The constructor settles whether there is
 * a file: with an empty path the stream stays closed and `Record` returns at once.
 */
#include "sdk/journal/journal.h"

#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Sdk {

Journal::Journal(const std::filesystem::path& file, const Engine::Clock& clock) : clock(clock) {
    if (file.empty()) {
        return;
    }
    // Opening truncates, so the journal of an earlier run at the same path is lost.
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw Engine::Error(
            Engine::Format("The journal \"{0}\" cannot be written: name a file in a writable folder.", file.string()));
    }
}

void Journal::Record(std::string_view sdk, std::string_view call, Engine::Json args) {
    if (!out.is_open()) {
        return;
    }
    // The clock is read under the lock too, so lines do not interleave and stand in the order of
    // their readings.
    const std::scoped_lock lock(mutex);
    Engine::Json line = Engine::Json::Object();
    // Hundredths of a second are enough to order the calls and keep the lines short.
    line.Set("time", std::round(clock.GetRealTime() * 100.0) / 100.0);
    line.Set("sdk", sdk);
    line.Set("call", call);
    // A null `args` is written as {}, so the member is present on each line.
    line.Set("args", args.IsNull() ? Engine::Json::Object() : std::move(args));
    out << Engine::ToJsonText(line) << '\n';
    out.flush();
}

}  // namespace Kestrova::Vortane::Sdk
