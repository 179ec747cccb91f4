#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The bytes at an address, read while the calling thread waits, so call it from a pool thread. It reads `file://`
/// addresses and plain `http://` ones; anything else, an answer other than success or a read that breaks off
/// throws Error naming the address.
std::vector<std::uint8_t> Download(std::string_view address);

namespace Detail {
/// The body of a whole HTTP answer as `address` gave it; throws Error for an answer other than success, or one
/// shorter than its stated length.
std::vector<std::uint8_t> ReadHttpAnswer(std::string_view answer, std::string_view address);
}  // namespace Detail

}  // namespace Engine
