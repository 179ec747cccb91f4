/*
 * Checks how WAV bytes become a clip and how voices turn clips into output frames, with the bytes
 * built in memory and no device or frame loop involved. The decoding tests compare exact sample
 * values and lengths, then feed in damaged files and look at the reason given. The voice tests
 * start a clip in a fresh set of voices, render a counted number of frames and check either the
 * frames themselves or the exact frame at which the voice ends.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voices.h"
#include "engine/core/errors.h"
#include "support/wav_bytes.h"

namespace Engine {
namespace {

using Testing::WavBytes;

/// A sine of whole periods: 441 Hz repeats every 100 frames, so a loop of it has no seam of its own.
std::vector<std::int16_t> Sine(int frames, float amplitude = 0.5F) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        // Scaling by 32767 keeps even an amplitude of 1 inside 16 bits. The period is 100 frames,
        // so pass a multiple of 100 if the clip is to loop smoothly.
        samples.push_back(static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0F * std::sin(2.0F * glm::pi<float>() * static_cast<float>(i) / 100.0F))));
    }
    return samples;
}

TEST(AudioClip, DecodesMonoAndStereoFramesAndTheirLength) {
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1. A mono sample
    // goes to both sides.
    const auto mono = AudioClip::Decode(WavBytes({16384, -32768, 0}), "mono.wav");
    EXPECT_EQ(mono->GetFrameCount(), 3U);
    EXPECT_EQ(mono->GetFrame(0), Vector2(0.5F, 0.5F));
    EXPECT_EQ(mono->GetFrame(1), Vector2(-1.0F, -1.0F));

    // Stereo samples alternate left and right: four samples make two frames, and 8192 is the right
    // side of the second.
    const auto stereo = AudioClip::Decode(WavBytes({16384, -16384, 0, 8192}, 2), "stereo.wav");
    EXPECT_EQ(stereo->GetFrameCount(), 2U);
    EXPECT_EQ(stereo->GetFrame(0), Vector2(0.5F, -0.5F));
    EXPECT_EQ(stereo->GetFrame(1), Vector2(0.0F, 0.25F));

    const struct {
        int frames;
        int channels;
        int rate;
        float seconds;
    } lengths[] = {
        {44100, 1, 44100, 1.0F}, {22050, 2, 44100, 0.5F}, {11025, 1, 22050, 0.5F}, {1, 1, 44100, 1.0F / 44100}};
    for (const auto& length : lengths) {
        // Length counts frames, not samples: 22050 stereo frames are 44100 samples but last 0.5 s.
        // It also follows the file's own rate, as 11025 frames at 22050 Hz last 0.5 s too.
        const std::vector<std::int16_t> samples(static_cast<std::size_t>(length.frames * length.channels));
        const auto clip = AudioClip::Decode(WavBytes(samples, length.channels, length.rate), "length.wav");
        EXPECT_FLOAT_EQ(clip->GetLength(), length.seconds) << length.frames << " frames at " << length.rate;
    }
}

TEST(AudioClip, ADamagedFileIsAnErrorThatNamesIt) {
    const std::string good = WavBytes({1, 2, 3, 4});
    // Three samples in two channels end half-way through the second frame. In the last case a LIST
    // chunk claims 4294967295 bytes; its content starts at byte 20, and adding that size in 32
    // bits would wrap round to 19, so the size has to be compared without overflow.
    const struct {
        std::string bytes;
        std::string_view reason;
    } cases[] = {
        {good.substr(0, good.size() - 3), "cut short"},
        {good.substr(0, 30), "cut short"},
        {WavBytes({1, 2, 3}, 2), "inside a frame"},
        {"RIFX" + good.substr(4), "not a WAV file"},
        {"", "not a WAV file"},
        {WavBytes({1, 2}, 1, 44100, 8), "16-bit PCM"},
        {WavBytes({1, 2}, 1, 44100, 16, 3), "16-bit PCM"},
        {WavBytes({1, 2, 3}, 3), "3 channels"},
        {WavBytes({}), "no samples"},
        {good.substr(0, 12), "no format chunk"},
        {good.substr(0, 12) + "LIST" + std::string(4, '\xff') + good.substr(12), "cut short"},
    };
    for (const auto& test : cases) {
        try {
            AudioClip::Decode(test.bytes, "sounds/Broken.wav");
            // Reached when broken bytes decode after all. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << test.reason << ": decoded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.GetFile(), "sounds/Broken.wav");
            EXPECT_NE(error.GetReason().find(test.reason), std::string::npos) << error.GetReason();
        }
    }
}

/// The largest step between neighbouring frames of the left channel.
float LargestStep(const std::vector<Vector2>& frames, std::size_t from) {
    float largest = 0.0F;
    // Starts one past the first frame so that a left neighbour exists. With fewer than two frames
    // from there on, the result is 0.
    for (std::size_t i = from + 1; i < frames.size(); ++i) {
        largest = std::max(largest, std::abs(frames[i].x - frames[i - 1].x));
    }
    return largest;
}

TEST(Voices, ALoopingClipGoesRoundWithoutAClickAtAnyPitch) {
    const auto clip = AudioClip::Decode(WavBytes(Sine(4400)), "loop.wav");
    {
        Voices voices;
        voices.Start(clip, {.loop = true});
        // Two full rounds and 7 frames of a third, so the seam is crossed twice. The comparison is
        // exact, which also rules out a fade at the start.
        std::vector<Vector2> frames(4400 * 2 + 7);
        voices.Render(frames);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            ASSERT_EQ(frames[i], clip->GetFrame(i % 4400))
                << "at pitch 1 the loop repeats the clip frame for frame, at " << i;
        }
    }
    for (const float pitch : {1.0F, 0.73F, 1.5F}) {
        Voices voices;
        voices.Start(clip, {.gain = 1.0F, .pitch = pitch, .loop = true});
        // At pitch 0.73 these 13200 frames cover 9636 frames of the clip and cross the seam twice;
        // at 1.5 they cover 19800 and cross it four times.
        std::vector<Vector2> frames(4400 * 3);
        voices.Render(frames);
        // A sine of amplitude 0.5 moves at most 0.5 * 2π / 100 per frame at pitch 1; a seam would jump by far more.
        const float smooth = 0.5F * 2.0F * glm::pi<float>() / 100.0F * pitch;
        // The allowed step grows with the pitch, from about 0.031 at 1 to 0.047 at 1.5. The extra
        // 2 percent leaves room for samples rounded to 16 bits.
        EXPECT_LE(LargestStep(frames, 0), smooth * 1.02F) << "pitch " << pitch;
        // The first voice started in a fresh Voices has the id 1.
        EXPECT_TRUE(voices.IsSounding(1)) << "a looping voice goes on";
    }
}

TEST(Voices, AClipThatDoesNotLoopEndsAfterItsLength) {
    const auto clip = AudioClip::Decode(WavBytes(Sine(1000)), "once.wav");
    Voices voices;
    const Voices::Id id = voices.Start(clip, {.pitch = 2.0F}, 0.5F);
    // The delay of 0.5 s is 22050 frames, and 1000 frames at pitch 2 take 500 more. This renders
    // 22549, one short of the end.
    std::vector<Vector2> frames(22050 + 499);
    voices.Render(frames);
    EXPECT_TRUE(voices.IsSounding(id)) << "22050 frames of delay, then 500 at twice the speed";
    // Render fills as many frames as the vector holds, so this asks for just the one that finishes
    // the voice.
    frames.resize(1);
    voices.Render(frames);
    EXPECT_FALSE(voices.IsSounding(id));
}

}  // namespace
}  // namespace Engine
