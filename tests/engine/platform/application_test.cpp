/*
 * Takes a headless application through its whole life: building, frames, pausing, quitting and
 * teardown. The fixture gives each test its own folders, and small components and services write
 * what happens to them into counters or journals, which the tests compare with an exact order. The
 * tests build the application before they create objects, and several of them end it with an inner
 * block, so that teardown itself is a step they can check. The last test covers applications that
 * refuse to be built at all.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/files.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

/// Counts its updates, and can quit the application from inside a frame.
class Counter final : public Component {
public:
    int updates = 0;
    // Compared with the count after it has gone up, so 5 quits in the fifth update. The default of
    // -1 matches no count, as the first one compared is 1.
    int quitAt = -1;

private:
    void Update() override {
        if (++updates == quitAt) {
            Application::Current().Quit();
        }
    }
};

/// Content and data folders of their own, and the options of a headless application on the virtual clock.
class ApplicationTest : public testing::Test {
protected:
    // An empty content folder is refused, as the last test shows, so one small file is put there
    // before any application is built. The data folder is not created here.
    ApplicationTest() { WriteFile(folder / "content" / "scene.json", "{}"); }

    // The fixed seed makes the random numbers repeat from one application to the next, and the
    // virtual clock moves by a sixtieth of a second a frame, so no result depends on the speed of
    // the machine.
    ApplicationOptions Options() const {
        return {
            .contentFolder = folder / "content", .dataFolder = folder / "data", .seed = 7, .clock = ClockKind::Virtual};
    }

    Testing::LogCapture log;
    // Outlives the applications, which are locals of the test bodies and so end before the
    // fixture's members do.
    Testing::TemporaryFolder folder;
};

TEST_F(ApplicationTest, BuildRunAndTearDownTwiceWithNothingCarriedOver) {
    // Taken before the first application exists, so that each round can be held to the same number
    // after its teardown.
    const std::int64_t objectsBefore = Object::CountLive();
    std::vector<float> firstNumbers;
    for (int round = 0; round < 2; ++round) {
        {
            ApplicationOptions options = Options();
            // Each round has a data folder of its own, data0 and data1, so the HasKey check below
            // asks about state kept in memory and not about what the round before saved to disk.
            options.dataFolder = folder / ("data" + std::to_string(round));
            Application application(options);
            EXPECT_EQ(&Application::Current(), &application);
            EXPECT_EQ(&Scheduler::Current(), &application.GetScheduler());
            EXPECT_EQ(&World::Current(), &application.GetWorld());
            EXPECT_TRUE(application.GetWorld().GetScenes().empty()) << "round " << round;
            EXPECT_FALSE(application.GetSettings().HasKey("round")) << "round " << round;

            Counter& counter = CreateObject("Counter").AddComponent<Counter>();
            application.RunFrame();
            application.RunFrame();
            application.RunFrame();
            EXPECT_EQ(counter.updates, 3);
            EXPECT_EQ(application.GetScheduler().GetClock().GetFrameCount(), 3);
            // Three frames at 60 a second make 0.05 seconds.
            EXPECT_DOUBLE_EQ(application.GetScheduler().GetClock().GetRealTime(), 3.0 / 60.0);

            std::vector<float> numbers;
            for (int i = 0; i < 4; ++i) {
                numbers.push_back(application.GetRandom().Value());
            }
            // The first round records its four numbers and the second must draw the same, which
            // fails if the generator carries on from where the first application left it.
            if (round == 0) {
                firstNumbers = numbers;
            } else {
                EXPECT_EQ(numbers, firstNumbers) << "the same seed gives the same numbers";
            }
            // The HasKey check of the next round would find this key if settings passed from one
            // application to another.
            application.GetSettings().SetInt("round", round);
        }
        // The block has ended, so the application's destructor has run. TryCurrent is used because
        // here the expected answer is that there is none.
        EXPECT_EQ(Application::TryCurrent(), nullptr);
        EXPECT_EQ(Scheduler::TryCurrent(), nullptr);
        EXPECT_EQ(World::TryCurrent(), nullptr);
        EXPECT_EQ(Object::CountLive(), objectsBefore);
    }
}

/// Notes when the container initialises it, and when the component below starts.
class Service final : public IInitializable {
public:
    void Initialize() override { steps.push_back("initialised"); }
    std::vector<std::string> steps;
};

class Starter final : public Component {
public:
    // Tells the container which field to fill. Being a member, this function can name the private
    // field.
    static void Describe(TypeBuilder<Starter>& type) { type.Inject(&Starter::service); }

private:
    // Uses the service at once, so the injection must be done before the component starts.
    void Start() override { service->steps.push_back("component started"); }
    Injected<Service> service;
};

TEST_F(ApplicationTest, TheContainerStartsBeforeAnyComponent) {
    Application application(Options());
    application.GetContainer().Bind<Service>().Eager();
    // The component comes from AddComponent and not from the container, so its field is filled by
    // this explicit call, ahead of the frame.
    application.GetContainer().Inject(CreateObject("Starter").AddComponent<Starter>());
    // The test makes no call to start the container: by the end of this one frame the service must
    // be initialised and the component started, in that order.
    application.RunFrame();
    EXPECT_EQ(application.GetContainer().Resolve<Service>().steps,
              (std::vector<std::string>{"initialised", "component started"}));
}

/// Notes when the container lets it go.
class Disposed final : public IDisposable {
public:
    void Dispose() override { journal->push_back("service disposed"); }
    // Must be set before the service is disposed. The journal belongs to the test, which declares
    // it ahead of the application so that it is still there when teardown writes to it.
    std::vector<std::string>* journal = nullptr;
};

/// Notes its end as a coroutine's frame goes.
struct EndNote {
    // Runs too when the frame is destroyed while the coroutine is still suspended, because its
    // locals are destroyed with it.
    ~EndNote() { journal->push_back("coroutine ended"); }
    std::vector<std::string>* journal;
};

/// Notes its end as its object goes.
class ObjectNote final : public Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void Destroyed() override { journal->push_back("object destroyed"); }
};

// The task is taken by value and so lives in the coroutine's frame, where it outlasts the caller's
// temporary. The note is a local of the same frame, so its entry marks the moment the frame goes.
FireAndForget WaitForever(Task<> never, std::vector<std::string>* journal) {
    const EndNote note{journal};
    co_await never;
}

TEST_F(ApplicationTest, ACoroutineLeftWaitingEndsBeforeTheObjectsAndServicesThatItMayStillUseGo) {
    std::vector<std::string> journal;
    // Never completed, so the coroutine is still suspended when the application ends. Declared
    // outside the block, it outlives the application.
    CompletionSource<> never;
    {
        Application application(Options());
        auto service = std::make_unique<Disposed>();
        // Set before the move below, while the test still owns the service.
        service->journal = &journal;
        application.GetContainer().Bind<Disposed>().FromInstance(std::move(service));
        application.GetContainer().Start();
        application.GetContainer().Resolve<Disposed>();
        CreateObject("Noted").AddComponent<ObjectNote>().journal = &journal;
        WaitForever(never.GetTask(), &journal);
        application.RunFrame();
        // Nothing may end while the application is running, so all three entries below come from
        // the teardown.
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"coroutine ended", "object destroyed", "service disposed"}));
}

TEST_F(ApplicationTest, ItsContainerBindsSettingsAssetsAndTemplatesOfItsContent) {
    WriteFile(folder / "content" / "Settings" / "Mixer.json",
              R"({"type": "MixerSettings", "groups": [{"name": "Music"}]})");
    WriteFile(folder / "content" / "Speaker.json",
              R"({"name": "Speaker", "components": [{"type": "AudioSource", "output": "Music"}]})");
    Application application(Options());
    Container& container = application.GetContainer();
    // Paths are relative to the content folder and leave out the extension: "Settings/Mixer" is
    // content/Settings/Mixer.json.
    container.Bind<const MixerSettings>().FromResource("Settings/Mixer");
    container.Bind<AudioSource>().FromTemplate("Speaker");
    container.Start();
    EXPECT_EQ(container.Resolve<const MixerSettings>().groups.at(0).name, "Music");
    EXPECT_EQ(container.Resolve<AudioSource>().output, "Music");
    // The component sits on an object built from the template, which is why that object carries
    // the template's name.
    EXPECT_EQ(container.Resolve<AudioSource>().GetObject().GetName(), "Speaker");
}

TEST_F(ApplicationTest, QuitInsideAFrameEndsRunAfterItWithTheHandlersOnce) {
    Application application(Options());
    Counter& counter = CreateObject("Counter").AddComponent<Counter>();
    counter.quitAt = 5;
    int quits = 0;
    int updatesAtQuit = 0;
    application.Quitting.Add(&application, [&] {
        ++quits;
        updatesAtQuit = counter.updates;
    });

    // Returns because the counter quits in the fifth frame; with quitAt left at -1 nothing here
    // would end it.
    application.Run();
    EXPECT_TRUE(application.HasQuit());
    EXPECT_EQ(quits, 1);
    // The count is already 5 when Update calls Quit, and no sixth update may come before the
    // handlers.
    EXPECT_EQ(updatesAtQuit, 5) << "the handlers run at the end of the frame that asked";
    // Neither call after the end has an effect: the handlers stay at one run and the clock at 5
    // frames.
    application.Quit();
    application.RunFrame();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(application.GetScheduler().GetClock().GetFrameCount(), 5) << "no frame runs after quitting";
}

TEST_F(ApplicationTest, PauseAndFocusAreRaisedOnChangesOnly) {
    Application application(Options());
    std::vector<std::string> heard;
    application.Paused.Add(&application, [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    application.FocusChanged.Add(&application, [&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });

    // The second and the fifth of these six calls repeat the state already held and raise nothing.
    // The first call of each kind does raise, so an application starts out focused and not paused.
    application.SetPaused(true);
    application.SetPaused(true);
    application.SetFocused(false);
    application.SetFocused(true);
    application.SetFocused(true);
    application.SetPaused(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "blur", "focus", "resumed"}));
}

TEST_F(ApplicationTest, BadFoldersAreRefusedInOneSentenceThatNamesTheOption) {
    // A plain file where a folder is expected. The cases use it as the content folder, as the data
    // folder and as the parent of a data folder.
    WriteFile(folder / "file", "");
    std::filesystem::create_directories(folder / "empty");
    // In each case exactly one of the two folders is bad, so the message has to name that option.
    const struct {
        std::filesystem::path content;
        std::filesystem::path data;
        std::string_view option;
    } cases[] = {
        {folder / "missing", folder / "data", "--content-dir"},
        {folder / "empty", folder / "data", "--content-dir"},
        {folder / "file", folder / "data", "--content-dir"},
        {folder / "content", folder / "file" / "data", "--data-dir"},
        {folder / "content", folder / "file", "--data-dir"},
    };
    for (const auto& test : cases) {
        ApplicationOptions options = Options();
        options.contentFolder = test.content;
        options.dataFolder = test.data;
        try {
            const Application application(options);
            ADD_FAILURE() << test.content << " and " << test.data << " were accepted";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(test.option), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        // No destructor runs for an object whose constructor throws, so a failed application must
        // not stay registered as current; the pointer would dangle into the next case.
        EXPECT_EQ(Application::TryCurrent(), nullptr);
    }
}

}  // namespace
}  // namespace Engine
