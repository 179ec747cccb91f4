#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

/// What the framework's asynchronous procedures await beyond the engine's own waits (`Seconds`, `NextFrame`,
/// `ToMainThread`, `ToThreadPool`, tasks and catalogue handles) and processes (`co_await process` gives its exit
/// code).
namespace Kestrova::Vortane::Framework::AsyncTools {

/// Whether this is the thread that runs the frames.
bool IsMainThread();

/// Logs where the caller runs: "text: main thread, frame: 12", or "text: background thread, id: 4711" elsewhere.
void WhereAmI(std::string_view text);

/// The bytes at an address (`file://` or `http://`), read on a pool thread; the task fails with the error of the
/// download. A token cancelled before the download starts fails it with CancelledError and nothing is read.
Engine::Task<std::vector<std::uint8_t>> DownloadAsBytesAsync(std::string address,
                                                             Engine::CancellationToken cancellation = {});
/// The same download as text.
Engine::Task<std::string> DownloadAsStringAsync(std::string address, Engine::CancellationToken cancellation = {});

}  // namespace Kestrova::Vortane::Framework::AsyncTools
