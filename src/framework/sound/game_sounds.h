#pragma once

#include <optional>

#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "framework/sound/sound_settings.h"

namespace Kestrova::Vortane::Framework {

class ISounds;
class IVibrations;

/// What the game plays its sounds, music and haptics through; the game derives its own sound service from it and
/// binds that as GameSounds. It starts the master volumes and the stored switches as it is initialised.
class GameSounds : public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<GameSounds>& type) {
        type.Inject(&GameSounds::sounds).Inject(&GameSounds::vibrations).Inject(&GameSounds::soundSettings);
    }

    /// The master volumes, then the music and sound switches, then the vibration switch, each opened with the
    /// settings' Android defaults.
    void Initialize() override;

    /// The given sound, or the settings' tap when there is none, and the settings' tap haptic.
    void Tap(const std::optional<Audio>& overrideSound = std::nullopt);
    /// At its volume and a pitch drawn from its range, at once and whole.
    void Play(const Audio& audio);
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip);
    /// As the theme.
    void Play(const Music& music);
    void Haptic(HapticTypes type);
    void Haptic(const Vibration& vibration);
    void Haptic(const ContinuousVibration& vibration);
    void Haptic(const AdvancedVibration& vibration);

protected:
    ISounds& GetSounds() const { return *sounds; }
    IVibrations& GetVibrations() const { return *vibrations; }
    const SoundSettings& GetSoundSettings() const { return *soundSettings; }

private:
    Engine::Injected<ISounds> sounds;
    Engine::Injected<IVibrations> vibrations;
    Engine::Injected<const SoundSettings> soundSettings;
};

/// The sound service of an application whose game adds no sounds of its own to the framework's.
class PlainGameSounds final : public GameSounds {
public:
    static void Describe(Engine::TypeBuilder<PlainGameSounds>& type) { type.Base<GameSounds>(); }
};

}  // namespace Kestrova::Vortane::Framework
