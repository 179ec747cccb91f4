#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class AudioClip;

/// The sounds that are being heard, and their sum. The main thread steers them while the device's thread renders.
class Voices {
public:
    using Id = std::uint64_t;

    /// What may change while a voice sounds.
    struct Controls {
        float gain = 1.0F;
        float pitch = 1.0F;
        bool loop = false;
    };

    /// Frames per second of the sum.
    static constexpr int sampleRate = 44100;

    Id Start(std::shared_ptr<const AudioClip> clip, Controls controls, float delay = 0.0F);
    /// Both are harmless for a voice that has ended.
    void Steer(Id id, Controls controls);
    void Stop(Id id);
    /// False once the voice has ended, or faded out after Stop.
    bool IsSounding(Id id);

    /// Writes the next left and right samples, within [-1, 1].
    void Render(std::span<Vector2> frames);

private:
    struct Voice {
        Id id = 0;
        std::shared_ptr<const AudioClip> clip;
        Controls controls;
        /// Trails `controls.gain` by a few milliseconds, because a jump would click.
        float gain = 0.0F;
        std::size_t framesToWait = 0;
        /// In the clip's frames.
        double position = 0.0;
        bool stopping = false;
    };

    /// False once the voice has ended.
    static bool AddTo(std::span<Vector2> frames, Voice& voice);
    void Limit(std::span<Vector2> frames);

    std::mutex mutex;
    std::vector<Voice> voices;
    Id lastId = 0;
    float limiterGain = 1.0F;
};

}  // namespace Engine
