/*
 * Keeps each playing voice in step with the source that started it. Play starts a voice and
 * records it with the controls it was given; each Render then steers the recorded voices and
 * forgets those that are over. Without a device, Render also draws the samples that the elapsed
 * real time calls for and discards them.
 */
#include "engine/audio/audio.h"

#include "engine/async/clock.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/errors.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

Audio* current = nullptr;

bool operator==(const Voices::Controls& a, const Voices::Controls& b) {
    return a.gain == b.gain && a.pitch == b.pitch && a.loop == b.loop;
}

}  // namespace

Audio::Audio(const Clock& frameClock, bool openDevice) : clock(frameClock), previous(current) {
    current = this;
    if (openDevice) {
        device = AudioDevice::Open(voices);
    }
}

Audio::~Audio() {
    device.reset();
    if (current == this) {
        current = previous;
    }
}

Audio& Audio::Current() {
    if (current == nullptr) {
        throw Error("No sound is running: the application makes it and attaches it to its frame loop.");
    }
    return *current;
}

Audio* Audio::TryCurrent() {
    return current;
}

void Audio::Attach(FrameLoop& loop) {
    loop.Add(FramePoint::Render, [this] { Render(); });
}

void Audio::SetPaused(bool value) {
    paused = value;
    if (device) {
        device->SetPaused(value);
    }
}

Voices::Controls Audio::ControlsOf(const AudioSource& source) const {
    // A group that the data names wrongly was refused when the source started; the master stands in for the rest.
    const std::string_view group = mixer.HasGroup(source.output) ? std::string_view(source.output) : "";
    return {
        .gain = std::clamp(source.volume, 0.0F, 1.0F) * mixer.GetGain(group),
        .pitch = std::clamp(source.pitch, AudioSource::lowestPitch, AudioSource::highestPitch),
        .loop = source.loop,
    };
}

Voices::Id Audio::Play(AudioSource& source, float delay) {
    if (!source.clip) {
        return 0;
    }
    // Throws, naming the groups there are, for one that the mixer lacks.
    (void)mixer.GetGain(source.output);
    const Voices::Controls controls = ControlsOf(source);
    const Voices::Id voice = voices.Start(source.clip, controls, delay);
    playing.push_back({voice, Ref<AudioSource>(&source), controls});
    return voice;
}

void Audio::Steer() {
    std::erase_if(playing, [this](Playback& playback) {
        // A source that has gone takes its sound with it: the voice is stopped first, since
        // nothing could steer it once the entry is dropped.
        if (!playback.source) {
            voices.Stop(playback.voice);
            return true;
        }
        if (!voices.IsSounding(playback.voice)) {
            return true;
        }
        const Voices::Controls controls = ControlsOf(*playback.source);
        // Play recorded the starting controls, so a source whose fields and mixer gain stay the
        // same sends nothing to its voice.
        if (!(controls == playback.controls)) {
            voices.Steer(playback.voice, controls);
            playback.controls = controls;
        }
        return false;
    });
}

void Audio::Render() {
    Steer();
    // A device pulls the samples itself, and paused time must not add to the frames owed.
    if (device || paused) {
        return;
    }
    framesOwed += static_cast<double>(clock.GetRealDeltaTime()) * Voices::sampleRate;
    const auto count = static_cast<std::size_t>(framesOwed);
    // The fraction is carried over: 800.5 frames owed render 800 and leave 0.5 for the next call.
    // Dropping it would make the voices fall behind the clock.
    framesOwed -= static_cast<double>(count);
    nowhere.resize(count);
    voices.Render(nowhere);
}

}  // namespace Engine
