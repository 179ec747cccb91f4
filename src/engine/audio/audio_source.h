#pragma once

#include <memory>
#include <string>

#include "engine/assets/pool.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voices.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// Plays a clip from its object, through a group of the application's mixer. Its fields may change while it plays
/// and are heard from the next frame on. It stops when disabled or destroyed. Spawned from the pool, one that plays
/// on start plays again at every spawn.
class AudioSource final : public Component, public IPooled {
public:
    /// Pitches are kept within these, since the voices cannot play backwards.
    static constexpr float lowestPitch = 0.01F;
    static constexpr float highestPitch = 4.0F;

    static void Describe(TypeBuilder<AudioSource>& type);

    /// From the start of the clip, stopping what played before; nothing without a clip. Throws Error when the
    /// mixer has no group `output`.
    void Play();
    /// As Play, after that many seconds; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    /// Fades out within a few milliseconds, so that stopping never clicks; harmless when nothing plays.
    void Stop();
    bool IsPlaying() const;
    /// Seconds of the clip at a pitch of 1; 0 without a clip.
    float GetClipLength() const { return clip ? clip->GetLength() : 0.0F; }

    std::shared_ptr<const AudioClip> clip;
    /// A factor of amplitude from 0 to 1, before the mixer's.
    float volume = 1.0F;
    /// A factor of speed, which moves the pitch with it: 2 is an octave up and twice as fast.
    float pitch = 1.0F;
    bool loop = false;
    bool playOnStart = false;
    /// The mixer group that it plays through; empty for the master.
    std::string output;

    /// Plays from the start of the clip when it plays on start.
    void OnSpawned() override;
    void OnDespawned() override { Stop(); }

protected:
    void Start() override;
    void Disabled() override;
    void Destroyed() override;

private:
    Voices::Id voice = 0;
};

}  // namespace Engine
