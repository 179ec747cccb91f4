/*
 * Mixes the current voices into blocks of stereo frames and keeps the sum in range. One mutex
 * guards the list, and Render holds it for a whole block, so a call to Start, Steer or Stop is
 * heard from the next block on. AddTo moves a voice forward and tells Render whether to keep it;
 * Limit then scales the finished sum.
 */
#include "engine/audio/voices.h"

#include "engine/audio/audio_clip.h"

namespace Engine {
namespace {

/// A full swing of a voice's gain takes 5 ms; the limiter lets go within 0.25 s.
constexpr float gainStep = 1.0F / (0.005F * Voices::sampleRate);
constexpr float limiterRecovery = 1.0F / (0.25F * Voices::sampleRate);

}  // namespace

Voices::Id Voices::Start(std::shared_ptr<const AudioClip> clip, Controls controls, float delay) {
    // A negative delay counts as none; half a second becomes 22050 frames.
    const auto framesToWait = static_cast<std::size_t>(std::max(delay, 0.0F) * sampleRate);
    const std::scoped_lock lock(mutex);
    voices.push_back({++lastId, std::move(clip), controls, controls.gain, framesToWait});
    return lastId;
}

void Voices::Steer(Id id, Controls controls) {
    const std::scoped_lock lock(mutex);
    if (const auto voice = std::ranges::find(voices, id, &Voice::id); voice != voices.end()) {
        voice->controls = controls;
    }
}

void Voices::Stop(Id id) {
    const std::scoped_lock lock(mutex);
    if (const auto voice = std::ranges::find(voices, id, &Voice::id); voice != voices.end()) {
        // Only marks the voice: Render fades it and removes it, so IsSounding stays true until
        // then.
        voice->stopping = true;
    }
}

bool Voices::IsSounding(Id id) {
    const std::scoped_lock lock(mutex);
    return std::ranges::find(voices, id, &Voice::id) != voices.end();
}

void Voices::Render(std::span<Vector2> frames) {
    std::ranges::fill(frames, Vector2(0.0F));
    const std::scoped_lock lock(mutex);
    for (auto voice = voices.begin(); voice != voices.end();) {
        voice = AddTo(frames, *voice) ? voice + 1 : voices.erase(voice);
    }
    Limit(frames);
}

bool Voices::AddTo(std::span<Vector2> frames, Voice& voice) {
    const float targetGain = voice.stopping ? 0.0F : voice.controls.gain;
    // A voice that has not begun takes its gain without a ramp. One stopped while still waiting
    // gets 0 and is dropped unheard in the next block.
    if (voice.position == 0.0) {
        voice.gain = targetGain;
    }
    const std::size_t waited = std::min(voice.framesToWait, frames.size());
    voice.framesToWait -= waited;

    const AudioClip& clip = *voice.clip;
    const std::size_t count = clip.GetFrameCount();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves by 0.5.
    const double speed = static_cast<double>(voice.controls.pitch) * clip.GetSampleRate() / sampleRate;
    for (Vector2& frame : frames.subspan(waited)) {
        const auto index = static_cast<std::size_t>(voice.position);
        // The neighbour to interpolate towards: past the last frame a loop wraps to the first, and
        // a single play repeats the last.
        const std::size_t next = index + 1 < count ? index + 1 : voice.controls.loop ? 0 : index;
        const auto between = static_cast<float>(voice.position - static_cast<double>(index));
        voice.gain += std::clamp(targetGain - voice.gain, -gainStep, gainStep);
        frame += glm::mix(clip.GetFrame(index), clip.GetFrame(next), between) * voice.gain;

        voice.position += speed;
        if (voice.position >= static_cast<double>(count)) {
            if (!voice.controls.loop) {
                return false;
            }
            // Keeps the fraction beyond the end, so a loop holds its timing: 100.5 in a clip of
            // 100 frames becomes 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
    }
    return !voice.stopping || voice.gain > 0.0F;
}

/// Turns a crowd of sounds down as a whole, where clipping would crackle.
void Voices::Limit(std::span<Vector2> frames) {
    for (Vector2& frame : frames) {
        const float peak = std::max({std::abs(frame.x), std::abs(frame.y), 1.0F});
        // Drops at once but recovers slowly: a peak of 2 halves the gain on that very frame, then
        // it climbs back by 1/11025 a frame. The floor of 1 in `peak` keeps quiet sound from being
        // amplified.
        limiterGain = std::min(limiterGain + limiterRecovery, 1.0F / peak);
        frame *= limiterGain;
    }
}

}  // namespace Engine
