#pragma once

#include <memory>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/inject/contracts.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "framework/settings/stored_value.h"
#include "framework/sound/sound_settings.h"

namespace Kestrova::Vortane::Sdk {
class IHaptics;
}

namespace Kestrova::Vortane::Framework {

/// One one-shot sound: it plays its clip once and goes when the clip stops or its time runs out.
class SoundObject final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SoundObject>& type) { type.Field("source", &SoundObject::source); }

    /// `duration` in seconds, cut to the clip's length; negative for the whole clip.
    void Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay, float duration);

    Engine::Ref<Engine::AudioSource> source;

private:
    void Update() override;

    /// Seconds left.
    float time = 0.0F;
};

/// The root of the template "Sounds": the music's source, the one-shot template, and the mixer that both play
/// through, with the decibel parameters "music" and "sound". It sets the application's mixer up as it is created.
class SoundsView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SoundsView>& type) {
        type.Field("soundPrefab", &SoundsView::soundPrefab)
            .Field("mixer", &SoundsView::mixer)
            .Field("audioSource", &SoundsView::audioSource);
    }

    Engine::Mixer& GetMixer() const;
    Engine::AudioSource& GetSource() const { return *audioSource; }

    Engine::Template<SoundObject> soundPrefab;
    std::shared_ptr<const Engine::MixerSettings> mixer;
    Engine::Ref<Engine::AudioSource> audioSource;

private:
    void Created() override;
};

/// The theme and the one-shot sounds, behind the stored switches "music" and "sound".
class ISounds {
public:
    virtual ~ISounds() = default;
    /// The stored switches; writing one stores it and sets the mixer at once.
    virtual bool IsSoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool enabled) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    /// Starts the theme from its beginning, also while the music is off, when it plays silently.
    virtual void PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) = 0;
    /// Nothing without a clip or while sound is off or muted. `delay` and `duration` in seconds; a negative
    /// `duration` plays the whole clip.
    virtual void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                           float duration) = 0;
    /// Silences music and sound until as many Unmute calls, whatever the switches say; the switches stay stored as
    /// the player set them.
    virtual void Mute() = 0;
    /// Harmless while nothing is muted.
    virtual void Unmute() = 0;
    /// Opens the two stored switches, with these defaults for a first run.
    virtual void ApplySettings(bool music, bool sound) = 0;
    /// The levels of music and sound while on, each from 0 to 1.
    virtual void SetMasterVolume(float musicVolume, float soundsVolume) = 0;
};

/// The music's source and one-shot sounds of the view, through its mixer. It needs no start of its own, so the game's
/// sound service may open its switches as soon as it is made.
class Sounds final : public ISounds {
public:
    /// Decibels of a switched-off group.
    static constexpr float MinVolume = -80.0F;

    static void Describe(Engine::TypeBuilder<Sounds>& type) { type.Inject(&Sounds::view); }

    bool IsSoundsEnabled() const override { return Opened(soundsEnabled).GetValue(); }
    void SetSoundsEnabled(bool enabled) override { Opened(soundsEnabled).SetValue(enabled); }
    bool IsMusicEnabled() const override { return Opened(musicEnabled).GetValue(); }
    void SetMusicEnabled(bool enabled) override { Opened(musicEnabled).SetValue(enabled); }
    void PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) override;
    void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                   float duration) override;
    void Mute() override;
    void Unmute() override;
    void ApplySettings(bool music, bool sound) override;
    void SetMasterVolume(float musicMaster, float soundsMaster) override;

    bool IsMuted() const { return mutes > 0; }

private:
    using Switch = std::unique_ptr<PlayerPrefsStoredValue<bool>>;

    static PlayerPrefsStoredValue<bool>& Opened(const Switch& stored);
    void ApplyMusic(bool on) const;
    void ApplySound(bool on) const;

    Engine::Injected<SoundsView> view;
    Switch musicEnabled;
    Switch soundsEnabled;
    /// Mutes not yet undone: only the first silences and only the last gives the switches back.
    int mutes = 0;
    /// Decibels while on.
    float soundsVolume = 0.0F;
    float musicVolume = 0.0F;
};

/// Haptics behind the stored switch "vibrations".
class IVibrations {
public:
    virtual ~IVibrations() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Impact(HapticTypes type) = 0;
    virtual void Impact(float intensity, float sharpness) = 0;
    /// `duration` in seconds.
    virtual void Impact(float intensity, float sharpness, float duration) = 0;
    virtual void Impact(const AdvancedVibration& vibration) = 0;
    /// Opens the stored switch, with this default for a first run.
    virtual void ApplySettings(bool enabled) = 0;
};

/// The device's haptics, each played only while the switch is on.
class Vibrations final : public IVibrations {
public:
    static void Describe(Engine::TypeBuilder<Vibrations>& type) { type.Inject(&Vibrations::haptics); }

    bool IsEnabled() const override;
    void SetEnabled(bool value) override;
    void Impact(HapticTypes type) override;
    void Impact(float intensity, float sharpness) override;
    void Impact(float intensity, float sharpness, float duration) override;
    void Impact(const AdvancedVibration& vibration) override;
    void ApplySettings(bool value) override;

private:
    bool IsOn() const { return enabled && enabled->GetValue(); }

    Engine::Injected<Sdk::IHaptics> haptics;
    std::unique_ptr<PlayerPrefsStoredValue<bool>> enabled;
};

}  // namespace Kestrova::Vortane::Framework
