/*
 * Connects buttons and toggles to the game's sounds, haptics and stored switches. Each component
 * finds the control on its own object, adds a listener, and passes the event to GameSounds or to
 * the sound and vibration services. The base classes do the hooking, while the derived ones supply
 * what to play or which switch to read and write.
 */
#include "framework/sound/sound_components.h"

#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/sound/game_sounds.h"
#include "framework/sound/sounds.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// The control of type T on the component's object; a fault of the template without one.
template <class T>
T& Require(const Engine::Component& component) {
    T* found = component.GetObject().GetComponent<T>();
    // Throwing here names the component, its object and the missing control, instead of leaving a
    // null to fail later.
    if (found == nullptr) {
        throw Engine::Error(Engine::Format("{0} on {1} needs a {2} on its object.", component.GetType().GetShortName(),
                                           component.GetObject().GetName(),
                                           Engine::ShortTypeName(Engine::TypeName<T>())));
    }
    return *found;
}

}  // namespace

void TapSound::Tap() {
    gameSounds->Tap(overrideSound);
}

void TapSoundButton::Created() {
    // The listener holds a Ref and tests it, since the button may still raise a click after this
    // component has gone.
    Engine::Ref<TapSoundButton> self(*this);
    Require<Engine::Button>(*this).onClick.AddListener([self] {
        if (self) {
            self->Tap();
        }
    });
}

void TapSoundToggle::Created() {
    Engine::Ref<TapSoundToggle> self(*this);
    Require<Engine::Toggle>(*this).onValueChanged.AddListener([self](bool /*isOn*/) {
        if (self) {
            self->Tap();
        }
    });
}

void TapVibrationButton::Created() {
    targetButton = Engine::Ref<Engine::Button>(Require<Engine::Button>(*this));
    // Hooked once in the base class; the virtual Vibrate then picks the haptic of the derived
    // button.
    Engine::Ref<TapVibrationButton> self(*this);
    targetButton->onClick.AddListener([self] {
        if (self) {
            self->Vibrate();
        }
    });
}

void PresetVibrationButton::Vibrate() {
    GetGameSounds().Haptic(vibrationType);
}

void ContinuousVibrationButton::Vibrate() {
    GetGameSounds().Haptic(vibrationSetup);
}

void AdvancedVibrationButton::Vibrate() {
    GetGameSounds().Haptic(vibrationSetup);
}

void ConfigurableVibrationButton::Vibrate() {
    GetGameSounds().Haptic(vibrationSetup);
}

void SettingsToggle::Start() {
    toggle = Engine::Ref<Engine::Toggle>(Require<Engine::Toggle>(*this));
    const bool state = GetInitialState();
    // Set without notifying and before the listener is added, so showing the state neither writes
    // it back nor fires a signal. Inverted, a switch that is on shows as an unticked toggle.
    toggle->SetIsOnWithoutNotify(inverted ? !state : state);
    Engine::Ref<SettingsToggle> self(*this);
    toggle->onValueChanged.AddListener([self](bool isOn) {
        if (self) {
            self->OnToggled(isOn);
        }
    });
}

void SettingsToggle::OnToggled(bool isOn) {
    // Undoes the inversion used in Start: ticking an inverted toggle gives false, which turns the
    // switch off.
    const bool state = inverted ? !isOn : isOn;
    UpdateSettingsInternal(state);
    // Fired after the update, and carries the switch's state, not the toggle's, so listeners
    // needn't know about the inversion.
    signalBus->Fire(SettingsChanged{.type = GetSettingsType(), .state = state});
}

bool SoundSettingsToggle::GetInitialState() const {
    return sounds->IsSoundsEnabled();
}

void SoundSettingsToggle::UpdateSettingsInternal(bool state) {
    sounds->SetSoundsEnabled(state);
}

bool MusicSettingsToggle::GetInitialState() const {
    return sounds->IsMusicEnabled();
}

void MusicSettingsToggle::UpdateSettingsInternal(bool state) {
    sounds->SetMusicEnabled(state);
}

bool VibroSettingsToggle::GetInitialState() const {
    return vibrations->IsEnabled();
}

void VibroSettingsToggle::UpdateSettingsInternal(bool state) {
    vibrations->SetEnabled(state);
}

}  // namespace Kestrova::Vortane::Framework
