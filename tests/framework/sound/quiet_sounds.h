#pragma once

#include <memory>
#include <vector>

#include "framework/sound/sounds.h"

namespace Kestrova::Vortane::Framework::Testing {

/// Plays no sound, and notes the haptic presets it is asked for, so that code with sounds and vibrations can run.
class QuietSounds final : public ISounds, public IVibrations {
public:
    bool IsSoundsEnabled() const override { return false; }
    void SetSoundsEnabled(bool /*enabled*/) override {}
    bool IsMusicEnabled() const override { return false; }
    void SetMusicEnabled(bool /*enabled*/) override {}
    void PlayTheme(std::shared_ptr<const Engine::AudioClip> /*clip*/, float /*volume*/) override {}
    void PlaySound(std::shared_ptr<const Engine::AudioClip> /*clip*/, float /*volume*/, float /*pitch*/,
                   float /*delay*/, float /*duration*/) override {}
    void Mute() override {}
    void Unmute() override {}
    void ApplySettings(bool /*music*/, bool /*sound*/) override {}
    void SetMasterVolume(float /*musicVolume*/, float /*soundsVolume*/) override {}

    bool IsEnabled() const override { return vibrationsEnabled; }
    void SetEnabled(bool enabled) override { vibrationsEnabled = enabled; }
    void Impact(HapticTypes type) override { played.push_back(type); }
    void Impact(float /*intensity*/, float /*sharpness*/) override {}
    void Impact(float /*intensity*/, float /*sharpness*/, float /*duration*/) override {}
    void Impact(const AdvancedVibration& /*vibration*/) override {}
    void ApplySettings(bool /*enabled*/) override {}

    bool vibrationsEnabled = true;
    std::vector<HapticTypes> played;
};

}  // namespace Kestrova::Vortane::Framework::Testing
