/*
 * Runs the game's sound service in an application of its own, with the framework's sound and
 * vibration services replaced by recorders, so that tests read back clip paths, pitches and
 * haptics. Build writes the settings and clips to a temporary folder, binds the recorders and
 * starts the container. Sounds, Heard and Felt resolve from that container and therefore need
 * Build first. The last test needs none of this: it drives a SoundCapper directly with times that
 * it passes in.
 */
#include "game/sound/vortane_sounds.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/core/module_installer.h"
#include "framework/flow/game_scene.h"
#include "framework/sound/sound_module.h"
#include "framework/sound/sounds.h"
#include "support/temporary_folder.h"
#include "support/wav_bytes.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Hears what the game's sound service asks the framework to play, by the clip's content path.
class HeardSounds final : public Framework::ISounds {
public:
    bool IsSoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool /*enabled*/) override {}
    bool IsMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool /*enabled*/) override {}
    void PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float /*volume*/) override {
        // A null clip is noted as an empty path, so a play without a clip still counts in the
        // comparisons.
        themes.push_back(clip ? clip->GetPath() : "");
    }
    void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float /*volume*/, float pitch, float /*delay*/,
                   float /*duration*/) override {
        sounds.push_back(clip ? clip->GetPath() : "");
        pitches.push_back(pitch);
    }
    void Mute() override {}
    void Unmute() override {}
    void ApplySettings(bool /*music*/, bool /*sound*/) override {}
    void SetMasterVolume(float /*musicVolume*/, float /*soundsVolume*/) override {}

    std::vector<std::string> themes;
    std::vector<std::string> sounds;
    std::vector<float> pitches;
};

// Keeps only the haptics asked for by type. The overloads by intensity, sharpness or pattern leave
// no trace, so an empty list does not prove that none of those was called.
class FeltHaptics final : public Framework::IVibrations {
public:
    bool IsEnabled() const override { return true; }
    void SetEnabled(bool /*enabled*/) override {}
    void Impact(Framework::HapticTypes type) override { felt.push_back(type); }
    void Impact(float /*intensity*/, float /*sharpness*/) override {}
    void Impact(float /*intensity*/, float /*sharpness*/, float /*duration*/) override {}
    void Impact(const Framework::AdvancedVibration& /*vibration*/) override {}
    void ApplySettings(bool /*enabled*/) override {}

    std::vector<Framework::HapticTypes> felt;
};

void AddTypes(Engine::TypeRegistry& registry) {
    Framework::AddSoundTypes(registry);
    AddSoundTypes(registry);
}

// Hit has two entries, and None has a clip and a haptic that could be played, so the tests can
// tell a skipped entry from one that had nothing to give. Within the first Hit entry only clip A
// sets a pitch range.
constexpr const char* gameSettings = R"({"type": "VortaneSoundSettingsData",
    "music": {"clip": "Theme"},
    "sounds": [
      {"soundId": "None", "audio": [{"clip": "A"}], "hapticType": "Failure"},
      {"soundId": "Hit", "SoundType": "Character", "audio": [{"clip": "A", "minPitch": 0.9, "maxPitch": 1.1},
                                                             {"clip": "B"}, {"clip": "C"}],
       "hapticType": "MediumImpact"},
      {"soundId": "Hit", "audio": [{"clip": "Theme"}], "hapticType": "HeavyImpact"}]})";

/// The game's sound service in an application of its own, over settings written by each test.
class GameSoundsTest : public testing::Test {
protected:
    void Build(std::string_view settings = gameSettings) {
        Write("Settings/SoundSettings.json", settings);
        // The clips hold identical samples, since the tests tell them apart by path alone.
        for (const char* clip : {"A", "B", "C", "Theme"}) {
            Engine::WriteFile(folder / "content" / (std::string(clip) + ".wav"),
                              Engine::Testing::WavBytes(std::vector<std::int16_t>(441, 1000)));
        }
        // The fixed seed and the virtual clock keep a run repeatable, which matters for the test
        // that counts random variants.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 3,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddTypes,
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        // Declared before the sound service is bound, so the signal is known by the time anything
        // can listen for it.
        container.Resolve<Engine::SignalBus>().DeclareSignal<Framework::GameSceneLoaded>();
        container.Bind<Framework::ISounds>().FromInstance(std::make_unique<HeardSounds>());
        container.Bind<Framework::IVibrations>().FromInstance(std::make_unique<FeltHaptics>());
        Framework::BindSettings<Framework::SoundSettings>(container);
        container.Bind<VortaneSounds, Framework::GameSounds>();
        container.Start();
    }
    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    VortaneSounds& Sounds() { return application->GetContainer().Resolve<VortaneSounds>(); }
    HeardSounds& Heard() {
        // A cast to a reference throws when the bound object is of another type, so a changed
        // binding fails here and does not pass as an empty record.
        return dynamic_cast<HeardSounds&>(application->GetContainer().Resolve<Framework::ISounds>());
    }
    FeltHaptics& Felt() {
        return dynamic_cast<FeltHaptics&>(application->GetContainer().Resolve<Framework::IVibrations>());
    }

    // Members are destroyed in reverse order, so the application goes first, while the folder that
    // it reads from still exists.
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(GameSoundsTest, AnIdPlaysEachVariantOfItsFirstEntryAtRandomWithItsHapticEveryTime) {
    Build();
    for (int play = 0; play < 60; ++play) {
        Sounds().TryPlayAndHaptic("Hit");
    }
    std::map<std::string, int> counts;
    for (const std::string& clip : Heard().sounds) {
        ++counts[clip];
    }
    // This check has to come before the loop below, because counts[clip] inserts a missing clip
    // with a count of zero. The second Hit entry would add "Theme" as a fourth clip.
    EXPECT_EQ(counts.size(), 3U) << "the second entry of the id is never reached";
    for (const char* clip : {"A", "B", "C"}) {
        // Sixty plays over three variants average twenty each, so more than five is a loose bound
        // that still catches a variant that is hardly ever picked.
        EXPECT_GT(counts[clip], 5) << clip;
    }
    EXPECT_EQ(Felt().felt, std::vector<Framework::HapticTypes>(60, Framework::HapticTypes::MediumImpact));
    // PlaySound appends to both lists in one call, so one index names the same play in each.
    for (std::size_t play = 0; play < Heard().sounds.size(); ++play) {
        if (Heard().sounds[play] == "A") {
            EXPECT_GE(Heard().pitches[play], 0.9F);
            EXPECT_LE(Heard().pitches[play], 1.1F);
        }
    }
}

TEST_F(GameSoundsTest, TheUnsetIdAndAnIdWithoutAnEntryAreSilentAndFeltNot) {
    Build();
    EXPECT_FALSE(Sounds().CheckSoundExisting("None"));
    EXPECT_FALSE(Sounds().CheckSoundExisting("hit")) << "ids compare exactly";
    // Three different reasons for silence: None has an entry but counts as unset, Missing has no
    // entry at all, and "hit" differs from Hit only in case.
    Sounds().TryPlayAndHaptic("None");
    Sounds().TryPlayAndHaptic("Missing");
    Sounds().TryPlayAndHaptic("hit");
    EXPECT_TRUE(Heard().sounds.empty());
    EXPECT_TRUE(Felt().felt.empty());
}

TEST_F(GameSoundsTest, TheThemeStartsEachTimeTheGameSceneHasLoaded) {
    Build();
    EXPECT_TRUE(Heard().themes.empty());
    auto& bus = application->GetContainer().Resolve<Engine::SignalBus>();
    bus.Fire<Framework::GameSceneLoaded>();
    bus.Fire<Framework::GameSceneLoaded>();
    EXPECT_EQ(Heard().themes, (std::vector<std::string>{"Theme", "Theme"}));
}

TEST_F(GameSoundsTest, SettingsThatCannotServeTheGameStopItsStartWithTheReason) {
    const struct {
        const char* settings;
        const char* reason;
    } cases[] = {
        {R"({"type": "SoundSettings"})", "must be of type VortaneSoundSettingsData"},
        {R"({"type": "VortaneSoundSettingsData", "sounds": [{"soundId": "Hit"}]})", "sounds[0].audio"},
    };
    for (const auto& bad : cases) {
        try {
            Build(bad.settings);
            ADD_FAILURE() << bad.settings << " started";
        } catch (const Engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos) << error.what();
        }
        // Build creates the next application before the assignment destroys the old one, so
        // without this reset two of them would be alive at once.
        application.reset();
    }
}

TEST(SoundCapper, RefusesAnIdWithinItsDelayOfTheLastAcceptedPlayAndNoOtherId) {
    SoundCapper capper(0.1F);
    EXPECT_TRUE(capper.TryPlaySound(0.0, "Hit"));
    EXPECT_FALSE(capper.TryPlaySound(0.05, "Hit"));
    EXPECT_TRUE(capper.TryPlaySound(0.05, "Cast"));
    // 0.1F widened to double lies slightly above 0.1, so a plain comparison in double would refuse
    // this play.
    EXPECT_TRUE(capper.TryPlaySound(0.1, "Hit")) << "exactly the delay later";
    EXPECT_FALSE(capper.TryPlaySound(0.15, "Hit"));
    EXPECT_FALSE(capper.TryPlaySound(0.19, "Hit")) << "refusals do not move the window";
    // Measured from the play accepted at 0.1. Had the refusal at 0.19 moved the window, only 0.01
    // s would have passed and this play would be refused.
    EXPECT_TRUE(capper.TryPlaySound(0.2, "Hit"));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
