/*
 * Tells the frame thread from others through the current scheduler, and runs downloads on a pool
 * thread while the awaiting coroutine is suspended. The text download builds on the byte download,
 * so both share its cancellation check and errors.
 */
#include "framework/async/async_tools.h"

#include <unistd.h>

#include "engine/async/background.h"
#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/platform/download.h"

namespace Kestrova::Vortane::Framework::AsyncTools {

bool IsMainThread() {
    const Engine::Scheduler* scheduler = Engine::Scheduler::TryCurrent();
    // A thread without a current scheduler counts as a background thread.
    return scheduler != nullptr && scheduler->IsMainThread();
}

void WhereAmI(std::string_view text) {
    if (IsMainThread()) {
        Engine::Log::Info("{0}: main thread, frame: {1}", text,
                          Engine::Scheduler::Current().GetClock().GetFrameCount());
    } else {
        Engine::Log::Info("{0}: background thread, id: {1}", text, static_cast<std::int64_t>(gettid()));
    }
}

Engine::Task<std::vector<std::uint8_t>> DownloadAsBytesAsync(std::string address,
                                                             Engine::CancellationToken cancellation) {
    // The token is looked at once, here; a cancel after this point does not interrupt the read.
    cancellation.ThrowIfCancellationRequested();
    co_return co_await Engine::RunInBackground([address] { return Engine::Download(address); });
}

Engine::Task<std::string> DownloadAsStringAsync(std::string address, Engine::CancellationToken cancellation) {
    const std::vector<std::uint8_t> bytes = co_await DownloadAsBytesAsync(std::move(address), std::move(cancellation));
    // Bytes are copied one for one with no decoding; an empty download gives an empty string.
    co_return std::string(bytes.begin(), bytes.end());
}

}  // namespace Kestrova::Vortane::Framework::AsyncTools
