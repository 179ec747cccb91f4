/*
 * Cancels by setting a shared flag, then resuming each hooked wait.
 */
#include "engine/async/cancellation.h"

namespace Engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw CancelledError("The operation was cancelled.");
    }
}

void CancellationSource::Cancel() {
    if (state->cancelled) {
        return;
    }
    // Set before any hook runs: a resumed wait reads this flag to throw CancelledError.
    state->cancelled = true;
    const std::shared_ptr<Detail::CancellationState> keep = state;
    while (!keep->hooks.IsEmpty()) {
        keep->hooks.PopFront().onCancel();
    }
}

}  // namespace Engine
