/*
 * Builds the bytes of a WAV file in memory by nesting length-prefixed chunks, each number written
 * with its low byte first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Testing {

inline std::string LittleEndian(std::uint32_t value, int byteCount) {
    std::string bytes;
    for (int i = 0; i < byteCount; ++i) {
        // Low byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

/// A WAV file as the baker writes one, with the given samples interleaved by channel.
inline std::string WavBytes(const std::vector<std::int16_t>& samples, int channels = 1, int rate = 44100, int bits = 16,
                            int format = 1) {
    // Bytes per moment of sound across the channels: 2 channels of 16 bits give 4.
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    const std::string fmt = LittleEndian(static_cast<std::uint32_t>(format), 2) +
                            LittleEndian(static_cast<std::uint32_t>(channels), 2) +
                            LittleEndian(static_cast<std::uint32_t>(rate), 4) +
                            LittleEndian(static_cast<std::uint32_t>(rate) * blockAlign, 4) +
                            LittleEndian(blockAlign, 2) + LittleEndian(static_cast<std::uint32_t>(bits), 2);
    std::string data;
    for (const std::int16_t sample : samples) {
        // Samples take two bytes whatever `bits` says, so another `bits` changes the header alone.
        // The cast keeps the bit pattern: -1 becomes FF FF.
        data += LittleEndian(static_cast<std::uint16_t>(sample), 2);
    }
    const std::string body = "WAVE" + std::string("fmt ") + LittleEndian(static_cast<std::uint32_t>(fmt.size()), 4) +
                             fmt + "data" + LittleEndian(static_cast<std::uint32_t>(data.size()), 4) + data;
    // The outer size leaves out its own eight bytes: 36 plus the sample bytes.
    return "RIFF" + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

}  // namespace Engine::Testing
