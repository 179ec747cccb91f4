#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/field_traits.h"

namespace Engine {

/// A sound in memory, as 16-bit samples: a WAV file as the baker writes them, mono or stereo. Shared and never
/// changed once loaded, so that the device's thread may read it while the main thread lets go of it.
class AudioClip {
public:
    /// Reads the bytes of a WAV file of 16-bit samples with one or two channels. Throws DataError naming `file` for
    /// anything else, and for a file that is cut short.
    static std::shared_ptr<const AudioClip> Decode(std::string_view bytes, std::string file);
    /// The clip `<path>.wav` of the current content, read once for the running application and shared. Null when
    /// there is no such file; throws DataError naming the file when it is damaged, and Error for a path that leaves
    /// the content folder.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string file);

    /// Frames of the clip, a sample for each channel.
    std::size_t GetFrameCount() const { return frameCount; }
    int GetChannels() const { return channels; }
    /// Frames per second.
    int GetSampleRate() const { return sampleRate; }
    /// Seconds at a pitch of 1.
    float GetLength() const { return static_cast<float>(frameCount) / static_cast<float>(sampleRate); }
    /// The file it came from, as messages name it.
    const std::string& GetFile() const { return file; }
    /// The content path it was loaded by, without extension; empty for one decoded from bytes.
    const std::string& GetPath() const { return path; }

    /// Left and right within [-1, 1]; a mono clip gives the same on both.
    Vector2 GetFrame(std::size_t index) const {
        constexpr float scale = 1.0F / 32768.0F;
        const std::size_t at = index * static_cast<std::size_t>(channels);
        const float left = static_cast<float>(samples[at]) * scale;
        return {left, channels == 2 ? static_cast<float>(samples[at + 1]) * scale : left};
    }

private:
    static std::shared_ptr<AudioClip> Parse(std::string_view bytes, std::string file);

    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
    std::size_t frameCount;
    std::string file;
    std::string path;
};

/// A clip in data is its content path without extension, such as "sounds/ui/Tap". Clips are shared, so clones share
/// them too.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static void Read(const DataNode& node, std::shared_ptr<const AudioClip>& value, LoadContext& context);
    static void Copy(std::shared_ptr<const AudioClip>& target, const std::shared_ptr<const AudioClip>& source,
                     CloneContext&) {
        target = source;
    }
    static Json Write(const std::shared_ptr<const AudioClip>& value, WriteContext& context);
};

}  // namespace Engine
