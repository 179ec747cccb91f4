#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/ref.h"
#include "engine/audio/mixer.h"
#include "engine/audio/voices.h"

namespace Engine {

class AudioClip;
class AudioDevice;
class AudioSource;
class Clock;
class FrameLoop;

/// The sound of one application: the voices, the mixer over them, the clips loaded so far, and the system's device
/// that plays the sum. Without a device the voices still run, at the pace of the clock, so that whether a sound
/// plays and when it ends do not depend on the machine. Main thread only, apart from the device's pull.
class Audio {
public:
    /// With `openDevice` the sum goes to the system's device; when there is none, a warning says so and the game
    /// goes on silently.
    Audio(const Clock& clock, bool openDevice);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    /// Closes the device before the voices go.
    ~Audio();

    /// The sound of the running application; throws Error when there is none.
    static Audio& Current();
    static Audio* TryCurrent();

    /// Steers the voices and, without a device, plays them to nothing, at the point where the frame draws. The loop
    /// must not run a frame once the audio has gone.
    void Attach(FrameLoop& loop);

    Mixer& GetMixer() { return mixer; }
    const Mixer& GetMixer() const { return mixer; }
    Voices& GetVoices() { return voices; }
    bool HasDevice() const { return device != nullptr; }

    /// While paused every voice waits where it is, as when the game goes to the background.
    void SetPaused(bool paused);

    /// Applies the mixer and the sources' fields to their voices now rather than at the frame's end.
    void Steer();

private:
    friend class AudioClip;
    friend class AudioSource;

    /// A source's voice, steered from the source's fields every frame until it ends.
    struct Playback {
        Voices::Id voice = 0;
        Ref<AudioSource> source;
        Voices::Controls controls;
    };

    Voices::Id Play(AudioSource& source, float delay);
    Voices::Controls ControlsOf(const AudioSource& source) const;
    void Render();

    const Clock& clock;
    Voices voices;
    Mixer mixer;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::vector<Playback> playing;
    /// Frames owed to the voices when there is no device: the clock's seconds do not fall on whole frames.
    double framesOwed = 0.0;
    std::vector<Vector2> nowhere;
    bool paused = false;
    /// Declared after the voices, so that it stops pulling before they go.
    std::unique_ptr<AudioDevice> device;
    Audio* previous = nullptr;
};

}  // namespace Engine
