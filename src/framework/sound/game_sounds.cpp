/*
 * Forwards the game's requests for sounds, music and haptics to the sound and vibration services,
 * filling in volumes, pitch and defaults from the settings. Initialize sets up both services, and
 * the overloads then choose the service call by the kind of argument. Tap combines the two, going
 * through the same Play and Haptic as other callers.
 */
#include "framework/sound/game_sounds.h"

#include "engine/platform/application.h"
#include "framework/sound/sounds.h"

namespace Kestrova::Vortane::Framework {

void GameSounds::Initialize() {
    const SoundSettings& settings = *soundSettings;
    sounds->SetMasterVolume(settings.masterMusicVolume, settings.masterSoundsVolume);
    const SoundsAvailabilitySettings& defaults = settings.GetCurrentPlatformDefaultSettings();
    sounds->ApplySettings(defaults.musicEnabled, defaults.soundEnabled);
    vibrations->ApplySettings(defaults.vibrationEnabled);
}

void GameSounds::Tap(const std::optional<Audio>& overrideSound) {
    // An override replaces the sound alone; the haptic still comes from the settings.
    Play(overrideSound ? *overrideSound : soundSettings->tap);
    Haptic(soundSettings->tapVibro);
}

void GameSounds::Play(const Audio& audio) {
    // The pitch is drawn anew at each call, so repeats of one sound can differ.
    sounds->PlaySound(audio.clip, audio.volume, audio.GetPitch(Engine::Application::Current().GetRandom()), 0.0F,
                      -1.0F);
}

void GameSounds::Play(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // A bare clip carries no volume or pitch range, so it plays with 1 for both.
    sounds->PlaySound(clip, 1.0F, 1.0F, 0.0F, -1.0F);
}

void GameSounds::Play(const Music& music) {
    sounds->PlayTheme(music.clip, music.volume);
}

void GameSounds::Haptic(HapticTypes type) {
    vibrations->Impact(type);
}

void GameSounds::Haptic(const Vibration& vibration) {
    vibrations->Impact(vibration.intensity, vibration.sharpness);
}

void GameSounds::Haptic(const ContinuousVibration& vibration) {
    vibrations->Impact(vibration.intensity, vibration.sharpness, vibration.duration);
}

void GameSounds::Haptic(const AdvancedVibration& vibration) {
    vibrations->Impact(vibration);
}

}  // namespace Kestrova::Vortane::Framework
