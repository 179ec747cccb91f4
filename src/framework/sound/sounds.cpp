/*
 * Plays the theme and one-shot sounds through the application's mixer, and haptics through the
 * device service, each behind stored switches. ApplySettings has to open the switches before they
 * are read or set. Switches and mutes meet in ApplyMusic and ApplySound, which write a group's
 * level to the mixer. One-shots live as separate objects that destroy themselves.
 */
#include "framework/sound/sounds.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/errors.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "sdk/haptics/haptics.h"

namespace Kestrova::Vortane::Framework {
namespace {

// Each name is both the mixer parameter and the key of the stored switch, so a rename must match
// the mixer and loses the player's saved choice.
constexpr std::string_view musicParameter = "music";
constexpr std::string_view soundParameter = "sound";

}  // namespace

float Audio::GetPitch(Engine::Random& random) const {
    return random.Range(minPitch, maxPitch);
}

void SoundObject::Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                       float duration) {
    // Read before the move below, which empties clip. For a clip of 2 seconds, a duration of -1 or
    // 5 gives 2, and 0.5 stays 0.5.
    const float length = clip->GetLength();
    time = duration < 0.0F || duration > length ? length : duration;
    source->clip = std::move(clip);
    source->volume = volume;
    source->pitch = pitch;
    source->PlayDelayed(delay);
}

void SoundObject::Update() {
    if (source->IsPlaying() && time > 0.0F) {
        time -= Engine::Scheduler::Current().GetClock().GetDeltaTime();
    } else {
        Engine::Destroy(GetObject());
    }
}

void SoundsView::Created() {
    if (mixer) {
        GetMixer().Configure(*mixer);
    }
}

// The application's shared mixer; the field mixer holds only the settings that Created applies to
// it.
Engine::Mixer& SoundsView::GetMixer() const {
    return Engine::Audio::Current().GetMixer();
}

PlayerPrefsStoredValue<bool>& Sounds::Opened(const Switch& stored) {
    if (!stored) {
        throw Engine::Error("The music and sound switches are read before they were opened: call ApplySettings first.");
    }
    return *stored;
}

// The mute count outranks the switch, so turning music on during a mute stores the choice but
// keeps the group at MinVolume.
void Sounds::ApplyMusic(bool on) const {
    view->GetMixer().SetFloat(musicParameter, on && mutes == 0 ? musicVolume : MinVolume);
}

void Sounds::ApplySound(bool on) const {
    view->GetMixer().SetFloat(soundParameter, on && mutes == 0 ? soundsVolume : MinVolume);
}

// There is one source for music, so a new theme replaces the last. The switch is not checked: the
// mixer does the silencing, and music turned on later is heard from where the theme has got to.
void Sounds::PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
    Engine::AudioSource& source = view->GetSource();
    source.clip = std::move(clip);
    source.volume = volume;
    source.Play();
}

void Sounds::PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                       float duration) {
    // The clip is tested first, so a call without one returns quietly even before ApplySettings,
    // while a call with one would throw then.
    if (!clip || !IsSoundsEnabled() || mutes > 0) {
        return;
    }
    SoundObject& sound = view->soundPrefab.Instantiate({.parent = &view->GetObject()});
    sound.Play(std::move(clip), volume, pitch, delay, duration);
}

void Sounds::Mute() {
    if (mutes++ == 0) {
        ApplyMusic(false);
        ApplySound(false);
    }
}

void Sounds::Unmute() {
    if (mutes == 0) {
        return;
    }
    // The count must drop before the switches are applied, as ApplyMusic and ApplySound stay
    // silent while it is above zero. After two Mutes, the first Unmute goes from 2 to 1 and
    // returns; the second reaches 0 and restores both groups.
    --mutes;
    if (mutes > 0) {
        return;
    }
    ApplyMusic(IsMusicEnabled());
    ApplySound(IsSoundsEnabled());
}

void Sounds::ApplySettings(bool music, bool sound) {
    Engine::StoredSettings& settings = Engine::Application::Current().GetSettings();
    musicEnabled = std::make_unique<PlayerPrefsStoredValue<bool>>(
        settings, std::string(musicParameter), [this](bool on) { ApplyMusic(on); }, music);
    soundsEnabled = std::make_unique<PlayerPrefsStoredValue<bool>>(
        settings, std::string(soundParameter), [this](bool on) { ApplySound(on); }, sound);
}

// Only stores the levels; the mixer gets them at the next ApplyMusic or ApplySound. A master of 1
// gives 0 dB, 0.75 gives -20 dB and 0 gives MinVolume.
void Sounds::SetMasterVolume(float musicMaster, float soundsMaster) {
    // Linear in decibels: a half is -40 dB.
    musicVolume = (1.0F - musicMaster) * MinVolume;
    soundsVolume = (1.0F - soundsMaster) * MinVolume;
}

bool Vibrations::IsEnabled() const {
    if (!enabled) {
        throw Engine::Error("The vibration switch is read before it was opened: call ApplySettings first.");
    }
    return enabled->GetValue();
}

void Vibrations::SetEnabled(bool value) {
    if (!enabled) {
        throw Engine::Error("The vibration switch is set before it was opened: call ApplySettings first.");
    }
    enabled->SetValue(value);
}

void Vibrations::ApplySettings(bool value) {
    enabled = std::make_unique<PlayerPrefsStoredValue<bool>>(Engine::Application::Current().GetSettings(), "vibrations",
                                                             value);
}

// Before ApplySettings every Impact does nothing, since IsOn counts an unopened switch as off,
// whereas IsEnabled throws.
void Vibrations::Impact(HapticTypes type) {
    if (IsOn()) {
        haptics->PlayPreset(type, false, false);
    }
}

void Vibrations::Impact(float intensity, float sharpness) {
    if (IsOn()) {
        haptics->PlayTransient(intensity, sharpness, false);
    }
}

void Vibrations::Impact(float intensity, float sharpness, float duration) {
    if (IsOn()) {
        haptics->PlayContinuous(intensity, sharpness, duration, HapticTypes::None, false, false, true);
    }
}

void Vibrations::Impact(const AdvancedVibration& vibration) {
    if (!IsOn()) {
        return;
    }
    std::string pattern;
    if (!vibration.AHAPFile.empty()) {
        // A file that yields no text leaves the pattern empty, and the haptic is still requested
        // with whatever wave forms are set.
        pattern = Engine::Resources::LoadText(vibration.AHAPFile).value_or("");
    }
    Sdk::WaveForm waveForm;
    if (vibration.waveFormAsset) {
        waveForm = {vibration.waveFormAsset->timings, vibration.waveFormAsset->amplitudes};
    }
    Sdk::RumbleWaveForm rumble;
    if (const auto& asset = vibration.rumbleWaveFormAsset) {
        rumble = {asset->pattern, asset->lowFrequency, asset->highFrequency};
    }
    haptics->PlayPattern(pattern, waveForm, -1, rumble, -1, HapticTypes::LightImpact);
}

}  // namespace Kestrova::Vortane::Framework
