/*
 * Plays a component's clip as one voice of the current Audio, remembered by its id, where 0 stands
 * for none. Starting always stops the former voice first, and the pool, start, disable and destroy
 * hooks all go through the same Play and Stop.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace Engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Field("output", &AudioSource::output)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    PlayDelayed(0.0F);
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    voice = Audio::Current().Play(*this, seconds);
}

// Uses TryCurrent, so that a source can still be disabled or destroyed when there is no Audio.
void AudioSource::Stop() {
    Audio* audio = Audio::TryCurrent();
    if (voice != 0 && audio != nullptr) {
        audio->voices.Stop(voice);
    }
    // Forgetting the id at once makes IsPlaying false while the voice still fades.
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    Audio* audio = Audio::TryCurrent();
    return voice != 0 && audio != nullptr && audio->voices.IsSounding(voice);
}

void AudioSource::Start() {
    // The first spawn from a pool has started it already.
    if (playOnStart && voice == 0) {
        Play();
    }
}

void AudioSource::OnSpawned() {
    if (playOnStart) {
        Play();
    }
}

void AudioSource::Disabled() {
    Stop();
}

void AudioSource::Destroyed() {
    Stop();
}

}  // namespace Engine
