/*
 * Keeps one atomic, process-wide count that each event listener raises when constructed and lowers
 * when destroyed, not when merely removed.
 */
#include "engine/async/event.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<std::int64_t> liveEventListeners = 0;

}  // namespace

std::int64_t CountLiveEventListeners() {
    return liveEventListeners;
}

void Detail::CountListenerMade(const void* /*listener*/) {
    ++liveEventListeners;
}

void Detail::CountListenerGone(const void* /*listener*/) {
    --liveEventListeners;
}

}  // namespace Engine
