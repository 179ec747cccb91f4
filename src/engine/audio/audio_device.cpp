/*
 * Opens the default sound output through SDL and feeds it from the voices. SDL calls Pull on its
 * own thread with a byte buffer; Pull has Voices::Render fill a scratch buffer of stereo frames
 * and copies them out. Open goes in a fixed order: audio subsystem, Native, device, then
 * unpausing, and a failure to start the subsystem or open the device gives null after a warning.
 * Native owns both the device and the hold on the subsystem, so destroying it undoes whatever was
 * reached.
 */
#include "engine/audio/audio_device.h"

#include <array>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/audio/voices.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

/// Frames a pull asks for: about 23 ms, short enough for a tap's sound to follow the tap.
constexpr int framesPerPull = 1024;

// Call it right after the SDL call that failed, since SDL_GetError holds the latest message.
void WarnSilent(std::string_view reason) {
    Log::Warning("No sound will play: {0} ({1}). The game goes on silently.", reason, SDL_GetError());
}

}  // namespace

struct AudioDevice::Native {
    Voices& voices;
    SDL_AudioDeviceID device = 0;
    /// Written only on the device's thread.
    std::vector<Vector2> frames;

    explicit Native(Voices& pulled) : voices(pulled) {}
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    // The device closes first, which ends the pulls before `frames` goes away.
    ~Native() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void Pull(void* self, Uint8* stream, int length) {
        auto& native = *static_cast<Native*>(self);
        // `length` counts bytes, and a frame is two floats: 8192 bytes make 1024 frames.
        const std::size_t count = static_cast<std::size_t>(length) / sizeof(Vector2);
        if (native.frames.size() < count) {
            native.frames.resize(count);
        }
        const std::span<Vector2> frames(native.frames.data(), count);
        native.voices.Render(frames);
        for (std::size_t i = 0; i < count; ++i) {
            const std::array<float, 2> samples{frames[i].x, frames[i].y};
            std::memcpy(stream + (i * sizeof(samples)), samples.data(), sizeof(samples));
        }
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Native> opened) : native(std::move(opened)) {}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(Voices& voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent("the system's sound does not start");
        return nullptr;
    }
    // From here on an early return also quits the subsystem, through the destructor.
    auto native = std::make_unique<Native>(voices);
    native->frames.resize(framesPerPull);
    SDL_AudioSpec wanted{};
    wanted.freq = Voices::sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = framesPerPull;
    wanted.callback = &Native::Pull;
    // The pointer stays good after Open returns, because moving the unique_ptr does not move the
    // Native.
    wanted.userdata = native.get();
    // SDL converts to whatever the device takes, so the voices always render 44.1 kHz stereo floats.
    SDL_AudioSpec obtained{};
    native->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (native->device == 0) {
        WarnSilent("no sound device can be opened");
        return nullptr;
    }
    // SDL opens a device paused, so pulling begins here.
    SDL_PauseAudioDevice(native->device, 0);
    return std::make_unique<AudioDevice>(std::move(native));
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(native->device, paused ? 1 : 0);
}

}  // namespace Engine
