#pragma once

#include <memory>

namespace Engine {

class Voices;

/// The system's sound output, which pulls the sum of the voices on a thread of its own.
class AudioDevice {
public:
    /// Null, with a warning, when the system gives no device (none there, or none for the driver that
    /// SDL_AUDIODRIVER names): the game then goes on silently. `voices` must outlive the device.
    static std::unique_ptr<AudioDevice> Open(Voices& voices);

    struct Native;
    /// Only Open can make the native part.
    explicit AudioDevice(std::unique_ptr<Native> opened);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    /// A paused device pulls nothing, so every voice waits where it is.
    void SetPaused(bool paused);

private:
    std::unique_ptr<Native> native;
};

}  // namespace Engine
