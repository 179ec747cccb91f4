/*
 * Runs the whole bake of one sound: the JSON is read into a description, synthesised to float
 * samples and written out as nested RIFF chunks.
 */
#include "bake/sounds/bake_sound.h"

#include "bake/sounds/sound_description.h"
#include "bake/sounds/synthesiser.h"
#include "engine/core/data.h"
#include "engine/core/files.h"

namespace Kestrova::Bake {
namespace {

// Lowest byte first: 258 in two bytes becomes 02 01. Higher bytes are dropped.
std::string LittleEndian(size_t value, int byteCount) {
    std::string bytes;
    for (int i = 0; i < byteCount; ++i) {
        bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

// The size counts the body alone, without the tag or the size field itself.
std::string Chunk(std::string_view tag, const std::string& body) {
    return std::string(tag) + LittleEndian(body.size(), 4) + body;
}

std::string EncodeWav(const std::vector<float>& samples) {
    constexpr size_t integerSamples = 1;
    constexpr size_t channels = 1;
    constexpr size_t sampleSize = 2;
    const std::string format = LittleEndian(integerSamples, 2) + LittleEndian(channels, 2) +
                               LittleEndian(sampleRate, 4) + LittleEndian(sampleRate * sampleSize, 4) +
                               LittleEndian(sampleSize, 2) + LittleEndian(8 * sampleSize, 2);
    std::string data;
    for (const float sample : samples) {
        // A negative sample wraps round in the cast, and its low two bytes are then its two's
        // complement form: -1 gives FF FF. Samples must stay within -1 to 1, which the
        // synthesiser's limiter ensures.
        data += LittleEndian(static_cast<size_t>(std::lround(sample * INT16_MAX)), sampleSize);
    }
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace

void BakeSound(const std::filesystem::path& source, const std::filesystem::path& target) {
    const Engine::Json json = Engine::ReadJsonFile(source);
    const Engine::DataSource origin(source.string());
    Engine::WriteFile(target, EncodeWav(Synthesise(ReadSoundDescription({json, origin}))));
}

}  // namespace Kestrova::Bake
