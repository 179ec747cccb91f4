/*
 * Checks playback without needing a sound card: decibel arithmetic, mixer groups, sources driven
 * by simulated frames, and sources described by JSON templates. The fixture joins a clock, a frame
 * loop, a mixer and a content folder. A test makes a source, plays it, lets simulated time run and
 * asks whether it still plays, or renders the voices and reads their level. Run times are chosen
 * to fall just before and just after the moment a clip must end. The last test asks for a device
 * that cannot start, so it builds its own world instead of using the fixture.
 */
#include "engine/audio/audio.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "support/wav_bytes.h"

namespace Engine {
namespace {

TEST(Mixer, DecibelsBecomeGainsAndSilenceIsMinusEighty) {
    const struct {
        float decibels;
        float gain;
    } cases[] = {{0.0F, 1.0F},      {-6.0206F, 0.5F}, {-20.0F, 0.1F}, {6.0206F, 2.0F},
                 {-60.0F, 1.0e-3F}, {-80.0F, 0.0F},   {-200.0F, 0.0F}};
    for (const auto& test : cases) {
        // The tolerance is relative, with a floor: a gain of 0.5 may be off by 5e-5, while 0.001
        // and 0 may be off by 1e-6.
        EXPECT_NEAR(DecibelsToGain(test.decibels), test.gain, 1e-4F * std::max(test.gain, 1e-2F)) << test.decibels;
        // Silence cannot make the round trip, because -80 dB and -200 dB both become gain 0. The
        // way back from 0 is checked on its own below and gives -80.
        if (test.gain > 0.0F) {
            EXPECT_NEAR(GainToDecibels(test.gain), test.decibels, 1e-2F);
        }
    }
    EXPECT_EQ(GainToDecibels(0.0F), Mixer::silence);
}

TEST(Mixer, AGroupIsHeardThroughEveryGroupAboveItAndParametersSetThem) {
    MixerSettings settings;
    settings.groups = {{.name = "Music", .volume = -6.0206F, .parameter = "MusicVolume"},
                       {.name = "Sound", .parameter = "SoundVolume"},
                       {.name = "Ui", .parent = "Sound", .volume = -6.0206F}};
    Mixer mixer;
    mixer.Configure(settings);
    // The master counts for groups that name no parent too. Music is 0.5 * 0.5 = 0.25, and Ui is
    // 0.5 of its own, 1.0 from Sound and 0.5 from the master, again 0.25.
    mixer.SetVolume(Mixer::master, -6.0206F);
    EXPECT_NEAR(mixer.GetGain("Music"), 0.25F, 1e-5F);
    EXPECT_NEAR(mixer.GetGain("Ui"), 0.25F, 1e-5F);

    mixer.SetFloat("SoundVolume", Mixer::silence);
    EXPECT_EQ(mixer.GetGain("Ui"), 0.0F) << "a silent parent silences its children";
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -80.0F);
    EXPECT_NEAR(mixer.GetGain("Music"), 0.25F, 1e-5F);

    EXPECT_THROW(
        {
            try {
                // Parameter names are case-sensitive, and the message lists the ones that exist.
                // The inner handler checks that text and throws again, so that the outer
                // expectation still sees the Error.
                mixer.SetFloat("music", 0.0F);
            } catch (const Error& error) {
                EXPECT_NE(std::string(error.what()).find("MusicVolume, SoundVolume"), std::string::npos)
                    << error.what();
                throw;
            }
        },
        Error);
    // Ui already lies inside Sound, so putting Sound inside Ui would close a ring of parents.
    EXPECT_THROW(mixer.AddGroup("Sound", "Ui"), Error) << "a group cannot go inside itself";
    EXPECT_THROW(mixer.GetGain("Voices"), Error);
}

/// A sound without a device, driven by the frames of a test world, with a content folder for clips.
class AudioTest : public testing::Test {
protected:
    AudioTest() {
        // This body runs after the members are built, so the content was given the registry while
        // the audio types were not yet in it. They must be added before a test loads its first
        // template.
        AddAudioTypes(types);
        audio.Attach(app.loop);
        audio.GetMixer().AddGroup("Music");
        audio.GetMixer().Expose("MusicVolume", "Music");
    }

    /// A source of its own object, with a clip of constant level.
    AudioSource& NewSource(float seconds, float level = 0.5F) {
        // A level of 0.5 is stored as 16384 and decodes to exactly 0.5. Keep the level below 1,
        // because 32768 does not fit a 16-bit sample.
        AudioSource& source = CreateObject("Speaker").AddComponent<AudioSource>();
        const auto frames = static_cast<std::size_t>(seconds * 44100.0F);
        source.clip = AudioClip::Decode(
            Testing::WavBytes(std::vector<std::int16_t>(frames, static_cast<std::int16_t>(level * 32768.0F))),
            "level.wav");
        return source;
    }

    /// The level that the voices give now, once their gains have settled.
    float Level() {
        // Steering carries the current volumes of sources and groups over to the voices; without
        // it a change made just before would not be heard in this rendering.
        audio.Steer();
        // 2000 frames are about 45 ms at 44100 Hz. Only the last one is read, since gains glide to
        // a new value. Rendering also moves the voices on, so a clip measured this way must be
        // long enough.
        std::vector<Vector2> frames(2000);
        audio.GetVoices().Render(frames);
        return frames.back().x;
    }

    Testing::LogCapture log;
    Testing::TemporaryFolder folder;
    TypeRegistry types;
    Testing::TestWorld app;
    // Members are built in this order and destroyed in reverse: the audio needs the clock of the
    // world above it, and the content needs the folder and the registry.
    Audio audio{app.GetClock(), false};
    Content content{folder.Get(), types};
};

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthAfterItsDelayAndStopsAtOnce) {
    AudioSource& once = NewSource(0.5F);
    EXPECT_FLOAT_EQ(once.GetClipLength(), 0.5F);
    once.Play();
    EXPECT_TRUE(once.IsPlaying());
    // The clip lasts 0.5 s: it still plays at 0.45 s and has ended at 0.51 s.
    app.RunFor(0.45);
    EXPECT_TRUE(once.IsPlaying());
    app.RunFor(0.06);
    EXPECT_FALSE(once.IsPlaying());

    AudioSource& delayed = NewSource(0.5F);
    delayed.PlayDelayed(0.25F);
    // The end is due at 0.25 + 0.5 = 0.75 s. The three checks fall at 0.2 s, inside the delay, at
    // 0.73 s and at 0.77 s.
    app.RunFor(0.2);
    EXPECT_TRUE(delayed.IsPlaying()) << "waiting counts as playing";
    app.RunFor(0.53);
    EXPECT_TRUE(delayed.IsPlaying());
    app.RunFor(0.04);
    EXPECT_FALSE(delayed.IsPlaying());

    AudioSource& looped = NewSource(0.1F);
    looped.loop = true;
    looped.Play();
    // One second is ten times the length of the clip, so only looping can keep it playing.
    app.RunFor(1.0);
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
    app.Frames();
    EXPECT_FALSE(audio.GetVoices().IsSounding(1)) << "a stop fades out within the frame";

    AudioSource& silent = CreateObject("Mute").AddComponent<AudioSource>();
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying()) << "without a clip nothing plays";
    EXPECT_EQ(silent.GetClipLength(), 0.0F);
}

TEST_F(AudioTest, VolumeAndTheMixerGroupAreHeardAndFollowChangesWhilePlaying) {
    AudioSource& source = NewSource(10.0F, 0.5F);
    source.output = "Music";
    source.volume = 0.5F;
    source.Play();
    // The clip's level 0.5 times the source's volume 0.5. Halving the group's gain then makes
    // 0.125 of it, without playing the source again.
    EXPECT_NEAR(Level(), 0.25F, 1e-3F);

    audio.GetMixer().SetFloat("MusicVolume", -6.0206F);
    EXPECT_NEAR(Level(), 0.125F, 1e-3F);
    audio.GetMixer().SetFloat("MusicVolume", Mixer::silence);
    EXPECT_EQ(Level(), 0.0F) << "-80 dB is silent, and the source keeps playing";
    EXPECT_TRUE(source.IsPlaying());

    audio.GetMixer().SetFloat("MusicVolume", 0.0F);
    source.volume = 1.0F;
    EXPECT_NEAR(Level(), 0.5F, 1e-3F);

    // The voice must not outlive its source. The clip lasts 10 s and little of it has been
    // rendered, so silence here cannot come from the clip running out.
    Destroy(source.GetObject());
    app.Frames();
    EXPECT_EQ(Level(), 0.0F) << "a destroyed source stops";

    AudioSource& wrong = NewSource(1.0F);
    // The output is a plain field, so an unknown group is not noticed until Play looks it up.
    wrong.output = "Musik";
    EXPECT_THROW(wrong.Play(), Error);
}

TEST_F(AudioTest, TemplatesDescribeSourcesAndShareTheirClips) {
    // 4410 samples at 44100 Hz last 0.1 s. The template names the clip without its .wav ending.
    WriteFile(folder / "sounds" / "Theme.wav", Testing::WavBytes(std::vector<std::int16_t>(4410, 100)));
    WriteFile(folder / "Radio.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/Theme",
        "volume": 0.5, "pitch": 1.5, "loop": true, "playOnStart": true, "output": "Music"}]})");
    Object& radio = Resources::LoadTemplate<AudioSource>("Radio").Instantiate().GetObject();
    Object& copy = Resources::LoadTemplate<AudioSource>("Radio").Instantiate().GetObject();
    AudioSource& source = *radio.GetComponent<AudioSource>();
    EXPECT_EQ(source.clip, copy.GetComponent<AudioSource>()->clip) << "clips are shared";
    EXPECT_EQ(source.clip, AudioClip::Load("sounds/Theme"));
    EXPECT_EQ(source.clip->GetPath(), "sounds/Theme");
    EXPECT_FLOAT_EQ(source.GetClipLength(), 0.1F);
    EXPECT_FLOAT_EQ(source.pitch, 1.5F);
    // Instantiating alone starts nothing; playing on start waits for the first frame.
    EXPECT_FALSE(source.IsPlaying());
    app.Frames();
    EXPECT_TRUE(source.IsPlaying()) << "it plays on start";
    app.RunFor(0.5);
    EXPECT_TRUE(source.IsPlaying()) << "and loops";
    // No frame runs between this and the check, so disabling has to stop the source at once.
    radio.SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "disabling stops it";
}

TEST_F(AudioTest, ASourceThatPlaysOnStartPlaysAgainAtEveryPoolSpawn) {
    WriteFile(folder / "sounds" / "Boom.wav", Testing::WavBytes(std::vector<std::int16_t>(22050, 100)));
    WriteFile(folder / "Boom.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/Boom",
        "playOnStart": true}]})");
    const Template<AudioSource> boom = Resources::LoadTemplate<AudioSource>("Boom");
    Pool pool;
    const Spawned<AudioSource> first = pool.Spawn(boom);
    AudioSource& source = *first.Get();
    // Unlike a plain instantiation, a spawn starts the sound before any frame has run.
    EXPECT_TRUE(source.IsPlaying());
    app.RunFor(0.3);
    EXPECT_TRUE(source.IsPlaying());
    // 0.6 s in total, past the 0.5 s of the clip, so the second spawn finds a source that has
    // finished and must start it afresh.
    app.RunFor(0.3);
    EXPECT_FALSE(source.IsPlaying());

    pool.Despawn(first);
    const Spawned<AudioSource> second = pool.Spawn(boom);
    // The pool hands out the same object again. If it did not, the checks below would look at the
    // wrong source, so the test ends here.
    ASSERT_EQ(second.Get(), &source);
    EXPECT_TRUE(source.IsPlaying());
    // Only 0.3 of 0.5 s have passed, so it is the despawn and not the end of the clip that stops
    // the source.
    app.RunFor(0.3);
    pool.Despawn(second);
    EXPECT_FALSE(source.IsPlaying()) << "a despawn stops it";
}

TEST_F(AudioTest, AMissingOrDamagedClipInDataNamesItsFile) {
    // 100 samples need 200 bytes, so 60 bytes cannot hold them.
    WriteFile(folder / "sounds" / "Cut.wav", Testing::WavBytes(std::vector<std::int16_t>(100)).substr(0, 60));
    WriteFile(folder / "Cut.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/Cut"}]})");
    WriteFile(folder / "Gone.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/Gone"}]})");
    // Joins file, field and reason into one text. A damaged clip is reported under its own file
    // with an empty field, a missing one under the template and the field that asked for it.
    const auto fault = [](std::string_view path) {
        try {
            Resources::LoadTemplate(path);
        } catch (const DataError& error) {
            return error.GetFile() + " | " + error.GetField() + " | " + error.GetReason();
        }
        // Made a std::string because the return types of a lambda must agree.
        return std::string("no fault");
    };
    EXPECT_TRUE(fault("Cut").starts_with("sounds/Cut.wav |  | It is cut short")) << fault("Cut");
    EXPECT_EQ(fault("Gone"),
              "Gone.json | components[0].clip | There is no sound \"sounds/Gone\": the content has no file "
              "sounds/Gone.wav.");
    // Asked for directly, a missing clip gives null instead of an error; it becomes a fault only
    // when data refers to it.
    EXPECT_EQ(AudioClip::Load("sounds/Gone"), nullptr);
}

TEST(AudioDevice, NoDeviceIsAWarningAndTheSoundsStillKeepTheirTime) {
    Testing::LogCapture log;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before the variable is changed, since setenv may invalidate the pointer that getenv
    // returned.
    const std::string kept = before != nullptr ? before : "";
    // SDL has no driver of this name, so starting its audio fails on whatever machine the test
    // runs.
    setenv("SDL_AUDIODRIVER", "none", 1);
    {
        Testing::TestWorld app;
        Audio audio(app.GetClock(), true);
        audio.Attach(app.loop);
        EXPECT_FALSE(audio.HasDevice());
        AudioSource& source = CreateObject("Speaker").AddComponent<AudioSource>();
        source.clip = AudioClip::Decode(Testing::WavBytes(std::vector<std::int16_t>(4410, 1)), "tick.wav");
        source.Play();
        // 4410 frames last 0.1 s. With no device to consume them the source must still end between
        // 0.08 s and 0.11 s, by the clock alone.
        app.RunFor(0.08);
        EXPECT_TRUE(source.IsPlaying());
        app.RunFor(0.03);
        EXPECT_FALSE(source.IsPlaying());
        // The source goes while the audio and the world both still exist; they are destroyed at
        // the end of this block.
        Destroy(source.GetObject());
        app.Frames();
    }
    if (before != nullptr) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    // Read after the block, so that messages from shutting down count as well.
    EXPECT_EQ(log.GetTexts(Log::Level::Error), std::vector<std::string>{});
    const std::vector<std::string> warnings = log.GetTexts(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_TRUE(warnings[0].starts_with("No sound will play: the system's sound does not start")) << warnings[0];
    EXPECT_NE(warnings[0].find("The game goes on silently."), std::string::npos);
}

}  // namespace
}  // namespace Engine
