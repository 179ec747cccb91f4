#pragma once

#include <optional>

#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "framework/sound/sound_settings.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

class GameSounds;
class ISounds;
class IVibrations;

/// Plays the tap sound of the game, or a sound of its own, with the tap haptic.
class TapSound : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TapSound>& type) {
        type.Inject(&TapSound::gameSounds).Field("overrideSound", &TapSound::overrideSound);
    }

    void Tap();

    std::optional<Audio> overrideSound;

private:
    Engine::Injected<GameSounds> gameSounds;
};

/// Taps at each click of the button on its object.
class TapSoundButton final : public TapSound {
public:
    static void Describe(Engine::TypeBuilder<TapSoundButton>& type) { type.Base<TapSound>(); }

private:
    void Created() override;
};

/// Taps at each change of the toggle on its object, either way.
class TapSoundToggle final : public TapSound {
public:
    static void Describe(Engine::TypeBuilder<TapSoundToggle>& type) { type.Base<TapSound>(); }

private:
    void Created() override;
};

/// Plays a haptic at each click of the button on its object.
class TapVibrationButton : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TapVibrationButton>& type) {
        type.Inject(&TapVibrationButton::gameSounds);
    }

protected:
    virtual void Vibrate() = 0;
    GameSounds& GetGameSounds() const { return *gameSounds; }

private:
    void Created() override;

    Engine::Injected<GameSounds> gameSounds;
    Engine::Ref<Engine::Button> targetButton;
};

class PresetVibrationButton final : public TapVibrationButton {
public:
    static void Describe(Engine::TypeBuilder<PresetVibrationButton>& type) {
        type.Base<TapVibrationButton>().Field("vibrationType", &PresetVibrationButton::vibrationType);
    }

    HapticTypes vibrationType = HapticTypes::Selection;

private:
    void Vibrate() override;
};

class ContinuousVibrationButton final : public TapVibrationButton {
public:
    static void Describe(Engine::TypeBuilder<ContinuousVibrationButton>& type) {
        type.Base<TapVibrationButton>().Field("vibrationSetup", &ContinuousVibrationButton::vibrationSetup);
    }

    ContinuousVibration vibrationSetup;

private:
    void Vibrate() override;
};

/// A patterned haptic set up in data.
class AdvancedVibrationButton final : public TapVibrationButton {
public:
    static void Describe(Engine::TypeBuilder<AdvancedVibrationButton>& type) {
        type.Base<TapVibrationButton>().Field("vibrationSetup", &AdvancedVibrationButton::vibrationSetup);
    }

    AdvancedVibration vibrationSetup;

private:
    void Vibrate() override;
};

/// A patterned haptic whose set-up a tester changes while the game runs.
class ConfigurableVibrationButton final : public TapVibrationButton {
public:
    static void Describe(Engine::TypeBuilder<ConfigurableVibrationButton>& type) {
        type.Base<TapVibrationButton>().Field("vibrationSetup", &ConfigurableVibrationButton::vibrationSetup);
    }

    AdvancedVibration vibrationSetup;

private:
    void Vibrate() override;
};

/// A toggle of the settings window that shows and turns one stored switch. Inverted, it is on while the switch is
/// off, as a mute box is.
class SettingsToggle : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SettingsToggle>& type) {
        type.Inject(&SettingsToggle::signalBus).Field("inverted", &SettingsToggle::inverted);
    }

    bool inverted = true;

protected:
    /// The switch as it stands.
    virtual bool GetInitialState() const = 0;
    virtual SettingsType GetSettingsType() const = 0;
    virtual void UpdateSettingsInternal(bool state) = 0;

private:
    void Start() override;
    void OnToggled(bool isOn);

    Engine::Injected<Engine::SignalBus> signalBus;
    /// The toggle on its object.
    Engine::Ref<Engine::Toggle> toggle;
};

class SoundSettingsToggle final : public SettingsToggle {
public:
    static void Describe(Engine::TypeBuilder<SoundSettingsToggle>& type) {
        type.Base<SettingsToggle>().Inject(&SoundSettingsToggle::sounds);
    }

private:
    bool GetInitialState() const override;
    SettingsType GetSettingsType() const override { return SettingsType::Sound; }
    void UpdateSettingsInternal(bool state) override;

    Engine::Injected<ISounds> sounds;
};

class MusicSettingsToggle final : public SettingsToggle {
public:
    static void Describe(Engine::TypeBuilder<MusicSettingsToggle>& type) {
        type.Base<SettingsToggle>().Inject(&MusicSettingsToggle::sounds);
    }

private:
    bool GetInitialState() const override;
    SettingsType GetSettingsType() const override { return SettingsType::Music; }
    void UpdateSettingsInternal(bool state) override;

    Engine::Injected<ISounds> sounds;
};

class VibroSettingsToggle final : public SettingsToggle {
public:
    static void Describe(Engine::TypeBuilder<VibroSettingsToggle>& type) {
        type.Base<SettingsToggle>().Inject(&VibroSettingsToggle::vibrations);
    }

private:
    bool GetInitialState() const override;
    SettingsType GetSettingsType() const override { return SettingsType::Vibration; }
    void UpdateSettingsInternal(bool state) override;

    Engine::Injected<IVibrations> vibrations;
};

}  // namespace Kestrova::Vortane::Framework
