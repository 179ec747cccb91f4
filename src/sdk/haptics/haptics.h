#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The device's ready-made haptics, stored by number in settings and templates.
enum class HapticTypes : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// A pattern for the phones' vibration motor: milliseconds of each step and its amplitude, from 0 to 255.
struct WaveForm {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
};

/// A pattern for a game pad's rumble: milliseconds of each step and the low- and high-frequency motors' amplitudes,
/// from 0 to 1.
struct RumbleWaveForm {
    std::vector<std::int64_t> pattern;
    std::vector<float> lowFrequency;
    std::vector<float> highFrequency;
};

/// The haptics service of the device. Intensities and sharpness count from 0 to 1, durations in seconds.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// `fallBackToVibration` plays a plain vibration where the device has no such preset.
    virtual void PlayPreset(HapticTypes type, bool fallBackToVibration, bool rumble) = 0;
    virtual void PlayTransient(float intensity, float sharpness, bool rumble) = 0;
    /// `fallback` is the preset for a device without continuous haptics; `threaded` plays it off the main thread.
    virtual void PlayContinuous(float intensity, float sharpness, float duration, HapticTypes fallback, bool rumble,
                                bool threaded, bool fullIntensity) = 0;
    /// `pattern` is the text of a pattern file for the devices that read one; a repeat of -1 plays once.
    virtual void PlayPattern(const std::string& pattern, const WaveForm& waveForm, int waveFormRepeat,
                             const RumbleWaveForm& rumble, int rumbleRepeat, HapticTypes fallback) = 0;
};

/// The local stand-in: it moves no motor and writes each call to the journal as a call of "haptics".
class HapticsStandIn final : public IHaptics {
public:
    explicit HapticsStandIn(Journal& journal) : journal(journal) {}

    void PlayPreset(HapticTypes type, bool fallBackToVibration, bool rumble) override;
    void PlayTransient(float intensity, float sharpness, bool rumble) override;
    void PlayContinuous(float intensity, float sharpness, float duration, HapticTypes fallback, bool rumble,
                        bool threaded, bool fullIntensity) override;
    void PlayPattern(const std::string& pattern, const WaveForm& waveForm, int waveFormRepeat,
                     const RumbleWaveForm& rumble, int rumbleRepeat, HapticTypes fallback) override;

private:
    Journal& journal;
};

}  // namespace Kestrova::Vortane::Sdk
