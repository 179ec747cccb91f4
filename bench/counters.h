#pragma once

#include <atomic>
#include <cstdint>

namespace Bench {

/// Calls of the global operator new since the program started.
std::uint64_t CountAllocations();

/// Calls of the JSON parser since the program started.
std::uint64_t CountJsonParses();

}  // namespace Bench
