/*
 * Turns the bytes of a WAV file into a clip of 16-bit samples and shares loaded clips by path.
 * Load looks among the current Audio's clips first; otherwise it finds the file, parses it and, if
 * there is an Audio, keeps the clip there. Parse walks the chunks through a reader that checks the
 * length before each step, and decodes samples only once the format has been accepted. The field
 * traits let data name a clip by its path, with null for no clip.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Engine {
namespace {

constexpr int pcmFormat = 1;
constexpr int lowestRate = 8000;
constexpr int highestRate = 192000;

/// Reads little-endian numbers from a file's bytes, failing with the file's name where the bytes run out.
class WavReader {
public:
    WavReader(std::string_view bytes, const std::string& file) : bytes(bytes), file(file) {}

    std::size_t Remaining() const { return bytes.size() - at; }
    // Checks before it advances, so `at` never passes the end and the subtraction in Remaining()
    // cannot wrap.
    std::string_view Take(std::size_t count, std::string_view what) {
        if (Remaining() < count) {
            Fail("It is cut short: {0} needs {1} bytes, but only {2} follow.", what, count, Remaining());
        }
        const std::string_view taken = bytes.substr(at, count);
        at += count;
        return taken;
    }
    // The first byte is the lowest: 44 AC 00 00 in hexadecimal gives 0xAC44, which is 44100.
    // `size` must be at most 4, the width of the result.
    std::uint32_t Number(std::size_t size, std::string_view what) {
        const std::string_view taken = Take(size, what);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(taken[i])) << (8 * i);
        }
        return value;
    }

    template <class... Args>
    [[noreturn]] void Fail(std::string_view format, const Args&... args) const {
        throw DataError(file, "", Format(format, args...));
    }

private:
    std::string_view bytes;
    // A reference, so the name must stay intact for as long as the reader can fail; Parse moves it
    // away only after its last check.
    const std::string& file;
    std::size_t at = 0;
};

struct WavFormat {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

}  // namespace

// The initialisers run before the checks in the body, so a channel count of 0 is divided as 1
// there and then refused below. Division rounds down: 5 samples in stereo count as 2 frames.
AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string file)
    : samples(std::move(samples)),
      channels(channels),
      sampleRate(sampleRate),
      frameCount(this->samples.size() / static_cast<std::size_t>(std::max(channels, 1))),
      file(std::move(file)) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || frameCount == 0) {
        throw Error(
            Format("The clip {0} needs one or two channels, a positive rate and at least one frame.", this->file));
    }
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string_view bytes, std::string file) {
    return Parse(bytes, std::move(file));
}

std::shared_ptr<AudioClip> AudioClip::Parse(std::string_view bytes, std::string file) {
    WavReader reader(bytes, file);
    // The length is tested first, because substr throws its own exception when it starts beyond
    // the end of the bytes.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        reader.Fail("It is not a WAV file: it does not begin with RIFF and WAVE.");
    }
    reader.Take(12, "the file's header");
    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    // Ends at the first data chunk; whatever follows it is not read, not even its padding.
    while (reader.Remaining() > 0 && !data) {
        const std::string_view tag = reader.Take(4, "a chunk's name");
        const std::uint32_t size = reader.Number(4, "a chunk's size");
        if (tag == "fmt ") {
            if (size < 16) {
                reader.Fail("Its format chunk holds {0} bytes, fewer than the 16 that a format needs.", size);
            }
            WavFormat read;
            read.format = static_cast<int>(reader.Number(2, "the format"));
            read.channels = static_cast<int>(reader.Number(2, "the format"));
            read.sampleRate = static_cast<int>(reader.Number(4, "the format"));
            // Steps over the byte rate and the block size, which the decoder does not use. With
            // them the fields read add up to 16 bytes.
            reader.Take(6, "the format");
            read.bits = static_cast<int>(reader.Number(2, "the format"));
            // Steps over any extension and the padding byte after a chunk of odd size: a size of
            // 18 skips 2 bytes, 17 skips 1 and its padding, 16 skips none.
            reader.Take(std::size_t{size} - 16 + (size % 2), "the format");
            // If several format chunks precede the samples, the last one counts.
            format = read;
        } else if (tag == "data") {
            if (!format) {
                reader.Fail("Its samples come before their format: the format chunk must come first.");
            }
            data = reader.Take(size, "its samples");
        } else {
            // Counted wide, so that the padding of a chunk that claims 4 GiB cannot wrap round to nothing.
            reader.Take(std::size_t{size} + (size % 2), Format("the chunk \"{0}\"", tag));
        }
    }
    if (!format) {
        reader.Fail("It has no format chunk.");
    }
    if (format->format != pcmFormat || format->bits != 16) {
        reader.Fail("It holds {0}-bit samples in format {1}; the game plays 16-bit PCM (format 1): bake it again.",
                    format->bits, format->format);
    }
    if (format->channels != 1 && format->channels != 2) {
        reader.Fail("It has {0} channels; the game plays mono and stereo only.", format->channels);
    }
    if (format->sampleRate < lowestRate || format->sampleRate > highestRate) {
        reader.Fail("Its rate of {0} frames a second lies outside {1} to {2}.", format->sampleRate, lowestRate,
                    highestRate);
    }
    // A data chunk of size 0 also ends the loop above, so a missing chunk and an empty one are
    // both refused here.
    if (!data || data->empty()) {
        reader.Fail("It holds no samples.");
    }
    // A frame is one 16-bit sample for each channel: 4 bytes in stereo, so 10 bytes of data would
    // end inside the third frame.
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(format->channels);
    if (data->size() % frameBytes != 0) {
        reader.Fail("It is cut short: its {0} bytes of samples end inside a frame of {1} bytes.", data->size(),
                    frameBytes);
    }
    std::vector<std::int16_t> samples(data->size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Read as unsigned, so that a byte of 0x80 or more does not spread its sign over the other
        // half. The bytes FE FF join to 0xFFFE, which is the sample -2.
        const auto low = static_cast<unsigned char>((*data)[2 * i]);
        const auto high = static_cast<unsigned char>((*data)[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    return std::make_shared<AudioClip>(std::move(samples), format->channels, format->sampleRate, std::move(file));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    // Without an Audio the clip still loads, but it is not kept, so each such call reads the file
    // again.
    Audio* audio = Audio::TryCurrent();
    if (audio != nullptr) {
        if (const auto found = audio->clips.find(path); found != audio->clips.end()) {
            return found->second;
        }
    }
    const std::optional<std::filesystem::path> found = Content::Current().FindFile(path, ".wav");
    // A missing file gives null, while a malformed one throws from Parse; Read below turns the
    // null into an error at its node.
    if (!found) {
        return nullptr;
    }
    const std::shared_ptr<AudioClip> clip = Parse(ReadFile(*found), std::string(path) + ".wav");
    // Write prefers this path, which Read can load again; a clip with an empty path is written by
    // its file name instead.
    clip->path = path;
    if (audio != nullptr) {
        audio->clips.emplace(std::string(path), clip);
    }
    return clip;
}

void FieldTraits<std::shared_ptr<const AudioClip>>::Read(const DataNode& node, std::shared_ptr<const AudioClip>& value,
                                                         LoadContext&) {
    if (node.GetJson().IsNull()) {
        value.reset();
        return;
    }
    const std::string path = node.AsText();
    // A DataError, such as one from Parse, already names the file at fault and passes unchanged.
    // Another Error is reported at the node that asked for the clip.
    try {
        value = AudioClip::Load(path);
    } catch (const DataError&) {
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (!value) {
        node.Fail("There is no sound \"{0}\": the content has no file {0}.wav.", path);
    }
}

Json FieldTraits<std::shared_ptr<const AudioClip>>::Write(const std::shared_ptr<const AudioClip>& value,
                                                          WriteContext&) {
    if (!value) {
        return {};
    }
    return Json(value->GetPath().empty() ? value->GetFile() : value->GetPath());
}

}  // namespace Engine
