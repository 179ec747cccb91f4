#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/settings_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"
#include "sdk/haptics/haptics.h"

namespace Engine {
class Random;
}

namespace Kestrova::Vortane::Framework {

using Sdk::HapticTypes;

/// The switches of a first run on one kind of device.
struct SoundsAvailabilitySettings {
    static void Describe(Engine::TypeBuilder<SoundsAvailabilitySettings>& type) {
        type.Field("musicEnabled", &SoundsAvailabilitySettings::musicEnabled)
            .Field("soundEnabled", &SoundsAvailabilitySettings::soundEnabled)
            .Field("vibrationEnabled", &SoundsAvailabilitySettings::vibrationEnabled);
    }

    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationEnabled = true;
};

/// A one-shot sound with its volume and a range that its pitch is drawn from anew on each play.
struct Audio {
    static void Describe(Engine::TypeBuilder<Audio>& type) {
        type.Field("clip", &Audio::clip)
            .Field("minPitch", &Audio::minPitch)
            .Field("maxPitch", &Audio::maxPitch)
            .Field("volume", &Audio::volume);
    }

    /// Uniform in [minPitch, maxPitch], drawn on each call.
    float GetPitch(Engine::Random& random) const;

    std::shared_ptr<const Engine::AudioClip> clip;
    float minPitch = 1.0F;
    float maxPitch = 1.0F;
    /// From 0 to 1.
    float volume = 1.0F;
};

/// The theme.
struct Music {
    static void Describe(Engine::TypeBuilder<Music>& type) {
        type.Field("clip", &Music::clip).Field("volume", &Music::volume);
    }

    std::shared_ptr<const Engine::AudioClip> clip;
    float volume = 1.0F;
};

/// A short haptic; both count from 0 to 1.
struct Vibration {
    static void Describe(Engine::TypeBuilder<Vibration>& type) {
        type.Field("intensity", &Vibration::intensity).Field("sharpness", &Vibration::sharpness);
    }

    float intensity = 1.0F;
    float sharpness = 1.0F;
};

struct ContinuousVibration : Vibration {
    static void Describe(Engine::TypeBuilder<ContinuousVibration>& type) {
        type.Field("intensity", &ContinuousVibration::intensity)
            .Field("sharpness", &ContinuousVibration::sharpness)
            .Field("duration", &ContinuousVibration::duration);
    }

    /// Seconds.
    float duration = 0.2F;
};

/// The phones' vibration pattern, as a file of its own.
class WaveFormAsset final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<WaveFormAsset>& type) {
        type.Field("timings", &WaveFormAsset::timings).Field("amplitudes", &WaveFormAsset::amplitudes);
    }

    /// Milliseconds of each step.
    std::vector<std::int64_t> timings;
    /// From 0 to 255, one for each step.
    std::vector<int> amplitudes;
};

/// A game pad's rumble pattern, as a file of its own.
class RumbleWaveFormAsset final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<RumbleWaveFormAsset>& type) {
        type.Field("pattern", &RumbleWaveFormAsset::pattern)
            .Field("lowFrequency", &RumbleWaveFormAsset::lowFrequency)
            .Field("highFrequency", &RumbleWaveFormAsset::highFrequency);
    }

    /// Milliseconds of each step.
    std::vector<std::int64_t> pattern;
    /// From 0 to 1, one for each step.
    std::vector<float> lowFrequency;
    std::vector<float> highFrequency;
};

/// A patterned haptic for every kind of device: the text of a pattern file (a content path, read when it plays), the
/// phones' wave form and the game pads' rumble.
struct AdvancedVibration {
    static void Describe(Engine::TypeBuilder<AdvancedVibration>& type) {
        type.Field("AHAPFile", &AdvancedVibration::AHAPFile)
            .Field("waveFormAsset", &AdvancedVibration::waveFormAsset)
            .Field("rumbleWaveFormAsset", &AdvancedVibration::rumbleWaveFormAsset);
    }

    std::string AHAPFile;
    std::shared_ptr<const WaveFormAsset> waveFormAsset;
    std::shared_ptr<const RumbleWaveFormAsset> rumbleWaveFormAsset;
};

/// The sound's settings asset, "Settings/SoundSettings". The game's asset may be of a type derived from it.
class SoundSettings : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<SoundSettings>& type) {
        type.Field("iosDefaultSettings", &SoundSettings::iosDefaultSettings)
            .Field("androidDefaultSettings", &SoundSettings::androidDefaultSettings)
            .Field("masterMusicVolume", &SoundSettings::masterMusicVolume)
            .Field("masterSoundsVolume", &SoundSettings::masterSoundsVolume)
            .Field("music", &SoundSettings::music)
            .Field("tap", &SoundSettings::tap)
            .Field("tapVibro", &SoundSettings::tapVibro);
    }

    /// The switches of a first run come from the Android defaults in every build.
    const SoundsAvailabilitySettings& GetCurrentPlatformDefaultSettings() const { return androidDefaultSettings; }
    bool IsMusicEnabled() const { return androidDefaultSettings.musicEnabled; }
    bool IsSoundsEnabled() const { return androidDefaultSettings.soundEnabled; }
    bool IsVibrationsEnabled() const { return androidDefaultSettings.vibrationEnabled; }

    SoundsAvailabilitySettings iosDefaultSettings;
    SoundsAvailabilitySettings androidDefaultSettings;
    /// From 0 to 1.
    float masterMusicVolume = 1.0F;
    float masterSoundsVolume = 1.0F;
    Music music;
    /// The tap of buttons and toggles that name no sound of their own.
    Audio tap;
    HapticTypes tapVibro = HapticTypes::Selection;
};

/// The switch that a settings toggle turns.
enum class SettingsType : std::int32_t { Sound = 0, Music = 1, Vibration = 2 };

/// A switch of the settings turned by the player.
struct SettingsChanged {
    SettingsType type = SettingsType::Sound;
    /// The switch's new value.
    bool state = false;
};

}  // namespace Kestrova::Vortane::Framework
