/*
 * Checks the sound module in a headless application: stored switches, mixer levels, one-shot
 * sounds, nested mutes, settings toggles and tap haptics. The fixture's constructor writes the
 * content, and each test then calls Build, which binds the services and starts the container.
 * Tests act through the resolved services and read the results back from the settings, the mixer,
 * the SoundObject components under the view and a journal of haptic calls. Restart carries nothing
 * over but the files on disk.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/sound/game_sounds.h"
#include "framework/sound/sound_components.h"
#include "framework/sound/sound_module.h"
#include "framework/sound/sounds.h"
#include "sdk/haptics/haptics.h"
#include "sdk/journal/journal.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/wav_bytes.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// The game's sound service as the tests need it: the framework's own and nothing more.
class TestSounds final : public GameSounds {
public:
    // Names GameSounds as the base, so that what it describes holds for this type too.
    static void Describe(Engine::TypeBuilder<TestSounds>& type) { type.Base<GameSounds>(); }
};

void AddTypes(Engine::TypeRegistry& registry) {
    AddSoundTypes(registry);
}

/// A headless application with the sound module over content of the test's own: music and sound on and vibrations
/// off on a first run, sound at a quarter of its master level, and a clip of two seconds.
class SoundTest : public testing::Test {
protected:
    SoundTest() {
        // A value with "#" points to an id within the same file, while "OneShot" and
        // "Settings/Mixer" name other files by path, without the extension.
        Write("Sounds.json", R"({"name": "Sounds", "components": [{"type": "SoundsView", "soundPrefab": "OneShot",
            "mixer": "Settings/Mixer", "audioSource": "#music"}],
            "children": [{"name": "Music", "id": "music", "components": [{"type": "AudioSource", "loop": true,
                                                                           "output": "Music"}]}]})");
        Write("OneShot.json", R"({"name": "OneShot", "components": [{"type": "AudioSource", "id": "source",
            "output": "Sound"}, {"type": "SoundObject", "source": "#source"}]})");
        Write("Settings/Mixer.json", R"({"type": "MixerSettings", "groups": [{"name": "Music", "parameter": "music"},
            {"name": "Sound", "parameter": "sound"}]})");
        // The two sets of defaults differ in all three switches, so the stored values show which
        // set was taken.
        Write("Settings/SoundSettings.json", R"({"type": "SoundSettings",
            "iosDefaultSettings": {"musicEnabled": false, "soundEnabled": false, "vibrationEnabled": true},
            "androidDefaultSettings": {"musicEnabled": true, "soundEnabled": true, "vibrationEnabled": false},
            "masterMusicVolume": 1, "masterSoundsVolume": 0.25, "music": {"clip": "Beep", "volume": 0.5},
            "tap": {"clip": "Beep", "minPitch": 0.9, "maxPitch": 1.1}, "tapVibro": "LightImpact"})");
        // 88,200 samples of a constant level, at 44,100 a second.
        Engine::WriteFile(folder / "content" / "Beep.wav",
                          Engine::Testing::WavBytes(std::vector<std::int16_t>(2 * 44100, 1000)));
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    void Build() {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddTypes,
        });
        // Made before the container starts, because the haptics binding dereferences the journal
        // when it creates its object. It takes its clock from the application, which must come
        // first.
        journal = std::make_unique<Sdk::Journal>(folder / "journal.txt", application->GetScheduler().GetClock());
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Bind<Sdk::IHaptics>().FromMethod(
            [this](Engine::Container& /*owner*/) { return std::make_unique<Sdk::HapticsStandIn>(*journal); });
        SoundModule module;
        module.Install(container);
        // Bound under GameSounds, the type by which the tests resolve it. This and the other
        // bindings come before Start.
        container.Bind<TestSounds, GameSounds>();
        container.Start();
    }

    /// Ends the run as a player's does, and starts another over the same data.
    void Restart() {
        application->Quit();
        application.reset();
        Build();
    }

    template <class T>
    T& Resolve() {
        return application->GetContainer().Resolve<T>();
    }
    // The mixer's value in decibels, by the parameter names given in Mixer.json.
    float Level(std::string_view parameter) const { return application->GetAudio().GetMixer().GetFloat(parameter); }
    std::string Stored(std::string_view name) const { return application->GetSettings().GetString(name); }
    // One-shot sounds live as children of the view's object while they play, so counting their
    // components tells how many are left.
    std::size_t CountSounds() {
        return Resolve<SoundsView>().GetObject().GetComponentsInChildren<SoundObject>(true).size();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    std::vector<std::string> HapticCalls() const {
        std::vector<std::string> calls;
        for (const std::string& line : Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')) {
            // Text that ends in a line break splits into a last empty piece, which would not parse
            // as JSON.
            if (!line.empty()) {
                calls.push_back(Engine::ParseJson(line, "journal")["call"].GetString());
            }
        }
        return calls;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    std::unique_ptr<Sdk::Journal> journal;
};

TEST_F(SoundTest, AFirstRunStoresTheAndroidDefaultsAndSetsTheMixerToTheMasterLevels) {
    Build();
    EXPECT_EQ(Stored("local:music"), "True");
    EXPECT_EQ(Stored("local:sound"), "True");
    EXPECT_EQ(Stored("local:vibrations"), "False");
    EXPECT_FLOAT_EQ(Level("music"), 0.0F);
    // The level runs evenly from -80 at zero to 0 at full: a quarter of the way is -80 + 0.25 * 80
    // = -60. A logarithmic scale would give about -12.
    EXPECT_FLOAT_EQ(Level("sound"), -60.0F);

    ISounds& sounds = Resolve<ISounds>();
    sounds.SetSoundsEnabled(false);
    EXPECT_FLOAT_EQ(Level("sound"), -80.0F);
    EXPECT_EQ(Stored("local:sound"), "False");
    sounds.SetMusicEnabled(false);
    // Music is switched off at this point. The switch acts on the mixer's level and does not keep
    // the theme from starting.
    Resolve<GameSounds>().Play(Resolve<const SoundSettings>().music);
    Frames(1);
    EXPECT_TRUE(Resolve<SoundsView>().GetSource().IsPlaying()) << "the theme plays on, silently";
    EXPECT_FLOAT_EQ(Level("music"), -80.0F);
}

TEST_F(SoundTest, AOneShotSoundPlaysForItsDurationOrItsClipAndNotWhileSoundIsOff) {
    Build();
    ISounds& sounds = Resolve<ISounds>();
    const auto clip = Resolve<const SoundSettings>().tap.clip;
    sounds.PlaySound(clip, 1.0F, 1.0F, 0.0F, 0.5F);
    // A negative duration stands for the whole clip.
    sounds.PlaySound(clip, 1.0F, 1.0F, 0.0F, -1.0F);
    // Without a clip no object is made, so the count below is two.
    sounds.PlaySound(nullptr, 1.0F, 1.0F, 0.0F, -1.0F);
    EXPECT_EQ(CountSounds(), 2U);
    // At 60 frames a second, 25 frames are about 0.42 s, short of the 0.5 s asked for. Ten more
    // make 0.58 s and end the first sound. With 90 more it is 2.08 s, past the end of the
    // two-second clip.
    Frames(25);
    EXPECT_EQ(CountSounds(), 2U);
    Frames(10);
    EXPECT_EQ(CountSounds(), 1U) << "cut after half a second";
    Frames(90);
    EXPECT_EQ(CountSounds(), 0U) << "gone when its clip stopped";

    sounds.SetSoundsEnabled(false);
    sounds.PlaySound(clip, 1.0F, 1.0F, 0.0F, -1.0F);
    // Unlike the theme, a one-shot sound is not started at all while sound is off.
    EXPECT_EQ(CountSounds(), 0U);
}

TEST_F(SoundTest, MutesNestAndNeverTouchTheStoredSwitchesSoAChangeWhileMutedSurvivesARestart) {
    Build();
    ISounds& sounds = Resolve<ISounds>();
    sounds.Mute();
    sounds.Mute();
    EXPECT_FLOAT_EQ(Level("music"), -80.0F);
    EXPECT_FLOAT_EQ(Level("sound"), -80.0F);
    EXPECT_EQ(Stored("local:music"), "True") << "muting is not the player's choice";
    // The stored switch for sound is still on here, so it is the mute that keeps the object from
    // being made.
    sounds.PlaySound(Resolve<const SoundSettings>().tap.clip, 1.0F, 1.0F, 0.0F, -1.0F);
    EXPECT_EQ(CountSounds(), 0U);

    // Changes the stored switch at once, though the level is already at -80 and shows the effect
    // after the last Unmute.
    sounds.SetMusicEnabled(false);
    sounds.Unmute();
    EXPECT_FLOAT_EQ(Level("sound"), -80.0F) << "one mute is still on";
    sounds.Unmute();
    // Two mutes were made, so this third call has none to undo and must leave the level as it is.
    sounds.Unmute();
    EXPECT_FLOAT_EQ(Level("sound"), -60.0F);
    EXPECT_FLOAT_EQ(Level("music"), -80.0F) << "the switch made while muted";

    Resolve<ISounds>().Mute();
    Resolve<ISounds>().SetSoundsEnabled(false);
    Resolve<IVibrations>().SetEnabled(true);
    // Restarts with one mute still in force, music and sound switched off and vibrations on. The
    // switches must come back and the mute must not.
    Restart();
    EXPECT_FALSE(Resolve<ISounds>().IsMusicEnabled());
    EXPECT_FALSE(Resolve<ISounds>().IsSoundsEnabled());
    EXPECT_TRUE(Resolve<IVibrations>().IsEnabled());
    EXPECT_EQ(Stored("local:music"), "False");
    Resolve<ISounds>().SetSoundsEnabled(true);
    EXPECT_FLOAT_EQ(Level("sound"), -60.0F) << "a restart leaves no mute behind";
}

TEST_F(SoundTest, ToggleShowsItsSwitchInvertedAndAChangeStoresItAndAnnouncesIt) {
    Build();
    // Done before subscribing, so that the list of changes holds what the toggles cause and
    // nothing from this call.
    Resolve<ISounds>().SetSoundsEnabled(false);
    std::vector<std::pair<SettingsType, bool>> changes;
    Resolve<Engine::SignalBus>().Subscribe<SettingsChanged>(
        [&changes](const SettingsChanged& changed) { changes.emplace_back(changed.type, changed.state); });

    Engine::Object& panel = Engine::CreateObject("Panel");
    Engine::Object& soundObject = Engine::CreateObject("Sound", &panel);
    auto& soundToggle = soundObject.AddComponent<Engine::Toggle>();
    soundObject.AddComponent<SoundSettingsToggle>();
    Engine::Object& vibrationObject = Engine::CreateObject("Vibration", &panel);
    auto& vibrationToggle = vibrationObject.AddComponent<Engine::Toggle>();
    // The sound toggle keeps its inverted default, while this one shows its switch directly, so
    // both directions are covered.
    vibrationObject.AddComponent<VibroSettingsToggle>().inverted = false;
    // Injecting the panel reaches the components on its children, which must have been added by
    // now. The frame after it lets the toggles take up their switches.
    application->GetContainer().Inject(panel);
    Frames(1);
    EXPECT_TRUE(soundToggle.IsOn()) << "on while sound is off";
    EXPECT_FALSE(vibrationToggle.IsOn());

    // On an inverted toggle, turning it off turns sound on.
    soundToggle.SetIsOn(false);
    vibrationToggle.SetIsOn(true);
    EXPECT_EQ(Stored("local:sound"), "True");
    EXPECT_EQ(Stored("local:vibrations"), "True");
    // The signal carries the state of the switch, not of the toggle: sound is true although its
    // toggle went off. Two entries also show that taking up the initial state announces nothing.
    EXPECT_EQ(changes, (std::vector<std::pair<SettingsType, bool>>{{SettingsType::Sound, true},
                                                                   {SettingsType::Vibration, true}}));
}

TEST_F(SoundTest, TapsPlayTheirSoundAndTheTapHapticOnlyWhileVibrationsAreOn) {
    Build();
    Engine::Object& object = Engine::CreateObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<TapSoundButton>();
    // A preset other than the tap's LightImpact, so that the two can be told apart in the journal.
    object.AddComponent<PresetVibrationButton>().vibrationType = HapticTypes::HeavyImpact;
    application->GetContainer().Inject(object);
    Frames(1);

    button.onClick.Invoke();
    // The tap's sound depends on the sound switch alone and plays with vibrations off.
    EXPECT_EQ(CountSounds(), 1U);
    EXPECT_TRUE(HapticCalls().empty()) << "vibrations are off";

    Resolve<IVibrations>().SetEnabled(true);
    button.onClick.Invoke();
    Resolve<GameSounds>().Haptic(ContinuousVibration{{0.5F, 0.25F}, 0.3F});
    // The click gives two presets, one from each component on the button, and the direct call to
    // Haptic adds the continuous one. The earlier click left nothing in the journal to be played
    // late.
    EXPECT_EQ(HapticCalls(), (std::vector<std::string>{"playPreset", "playPreset", "playContinuous"}));
    const Engine::Json first = Engine::ParseJson(Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')[0], "");
    EXPECT_EQ(first["args"]["type"].GetString(), "LightImpact") << "the tap's haptic comes first";
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
