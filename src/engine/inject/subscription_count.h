#pragma once

#include <cstdint>

namespace Engine {

/// Subscriptions to signals that every bus of the process still holds, for the statistics: one counts from its
/// subscribing until the bus lets it go, on unsubscribing or once it finds that its owner has gone.
std::int64_t CountLiveSubscriptions();

}  // namespace Engine
