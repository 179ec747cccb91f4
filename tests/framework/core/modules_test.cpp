/*
 * Tests how modules are found, verified, installed and started, from a plain list of types up to
 * an application that loads a scene. One configurable module class plays most of the parts: its
 * setup decides its priority, build and platform, what its checks report and whether it throws.
 * Installing and preparing append to a shared journal, while the log capture holds what was
 * reported. Installation takes a module list and leaves the container started; a start signal then
 * runs the chains bound to it, which prepare the modules' initializers or mark that the app began.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/commands/signal_commands.h"
#include "framework/core/app_context.h"
#include "framework/core/module_searcher.h"
#include "framework/core/modules_verifier.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

using Engine::Log::Level;
using Line = Engine::Testing::LogCapture::Line;

// Holds "install" and "prepare" lines in the order they happened. The fixture clears it, and a
// test that cares only about later steps clears it again.
std::vector<std::string> journal;

// Bound is bound just before a module throws and Later at the end of an installation that
// succeeds, so resolving them shows how far the installations got.
struct Bound {};
struct Later {};

/// A module set up by its fields: what it supports, what its checks find and how its installation goes.
struct ModuleSetup {
    // Designated initializers must follow the order of declaration, so moving a field here breaks
    // the setups that name it. With nothing but a name, a module has simple priority, fits any
    // build and platform and passes its check.
    std::string name;
    Priority priority = Priority::Simple;
    BuildType build = BuildType::Any;
    PlatformType platform = PlatformType::Any;
    std::vector<ModuleVerificationResult> checks = {ModuleVerificationResult::Valid()};
    bool throwsWhileInstalling = false;
    bool hasInitializer = false;
    // Has an effect only together with hasInitializer, since otherwise no initializer is created
    // that could throw.
    bool initializerThrows = false;
};

class Prepared final : public IModuleInitializer {
public:
    Prepared(std::string name, bool throws) : name(std::move(name)), throws(throws) {}
    void Prepare() override {
        // Throws before the journal is written, so a failed initializer leaves no "prepare" line.
        if (throws) {
            throw Engine::Error("The initializer broke.");
        }
        journal.push_back("prepare " + name);
    }

private:
    std::string name;
    bool throws;
};

// Derives from both the installer base and the marker, because the search leaves out an installer
// that lacks the marker.
class TestModule final : public ModuleInstaller, public AutoInstalledModule {
public:
    explicit TestModule(ModuleSetup setup) : setup(std::move(setup)) {}

    std::string GetName() const override { return setup.name; }
    Priority GetPriority() const override { return setup.priority; }
    BuildType GetSupportedBuildType() const override { return setup.build; }
    PlatformType GetSupportedPlatformType() const override { return setup.platform; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override {
        // Null means that the module has nothing to prepare. Otherwise each call makes a new
        // initializer that the caller owns.
        return setup.hasInitializer ? std::make_unique<Prepared>(setup.name, setup.initializerThrows) : nullptr;
    }

protected:
    void InstallBindings() override {
        // Written before the possible throw, so the journal shows attempts and not successes.
        journal.push_back("install " + setup.name);
        if (setup.throwsWhileInstalling) {
            // Leaves one binding behind before failing, so a test can check whether it is kept.
            // The binding of Later below is not reached in this case.
            GetContainer().Bind<Bound>();
            throw Engine::Error("The module broke halfway.");
        }
        GetContainer().Bind<Later>();
    }
    // Returns a copy, so the same module can go through several verifiers and report the same
    // results.
    std::vector<ModuleVerificationResult> FindModuleErrors() override { return setup.checks; }

private:
    ModuleSetup setup;
};

/// An installer whose class lacks the marker.
class Unmarked final : public ModuleInstaller {
public:
    std::string GetName() const override { return "Unmarked"; }

protected:
    void InstallBindings() override {}
};

/// A module that gives no installer to run.
class Hollow final : public IModuleInstaller, public IModuleVerifier, public AutoInstalledModule {
public:
    // The null here has to be reported as an installation error by the caller. The verifier below
    // finds the module valid, so its checks cannot be the cause.
    ContainerInstaller* GetContextInstaller() override { return nullptr; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override { return nullptr; }
    IModuleVerifier& GetVerifier() override { return *this; }
    ModuleVerificationResult Verify() override { return ModuleVerificationResult::Valid(); }
    Priority GetPriority() const override { return Priority::High; }
    BuildType GetSupportedBuildType() const override { return BuildType::Any; }
    PlatformType GetSupportedPlatformType() const override { return PlatformType::Any; }
    std::string GetName() const override { return "Hollow"; }
};

// The factory keeps its own copy of the setup, so a list of types can be searched repeatedly and
// yield new modules each time. The library name is what the search filters by.
ModuleType Module(std::string library, ModuleSetup setup) {
    return ModuleType::Of<TestModule>(std::move(library), [setup] { return std::make_unique<TestModule>(setup); });
}

// Reduces the modules to their names, so that one comparison checks both which were found and in
// what order.
std::vector<std::string> Names(const std::vector<std::unique_ptr<IModuleInstaller>>& modules) {
    std::vector<std::string> names;
    for (const auto& module : modules) {
        names.push_back(module->GetName());
    }
    return names;
}

class ModulesTest : public testing::Test {
protected:
    ModulesTest() { journal.clear(); }

    Engine::Testing::LogCapture log;
};

TEST_F(ModulesTest, TheSearchKeepsMarkedInstallersOfNamedLibrariesInPriorityThenDiscoveryOrder) {
    // Listed out of priority order on purpose of the check: "MyGameFlow" contains "Game" but is
    // not a searched library, Unmarked lacks the marker, and Later is no installer at all. That
    // leaves seven of the ten entries.
    const std::vector<ModuleType> types{
        Module("Kestrova.Input", {.name = "Input"}),
        Module("Game.Vortane", {.name = "Vortane", .priority = Priority::Low}),
        Module("Nimbrel.Core", {.name = "Core", .priority = Priority::Highest}),
        Module("MyGameFlow", {.name = "NotSearched", .priority = Priority::Highest}),
        Module("Assembly-Game.Flow", {.name = "Flow"}),
        ModuleType::Of<Unmarked>("Nimbrel.Unmarked"),
        ModuleType::Of<Later>("Nimbrel.Records"),
        Module("Nimbrel.FakeAds", {.name = "FakeAds", .priority = Priority::High, .build = BuildType::Debug}),
        Module("Nimbrel.Facebook", {.name = "Facebook", .priority = Priority::High, .platform = PlatformType::Mobile}),
        Module("Nimbrel.Editor", {.name = "Editor", .platform = PlatformType::Editor}),
    };
    // Highest gives Core, High gives FakeAds and then the mobile module, Simple gives Input, Flow
    // and Editor, and Low gives Vortane. Equal priorities keep the order of the list.
    EXPECT_EQ(Names(ModuleSearcher(types, Engine::Identity::Player()).FindAllModules()),
              (std::vector<std::string>{"Core", "FakeAds", "Facebook", "Input", "Flow", "Editor", "Vortane"}));
    // A player build drops the debug module and the editor module, so five of the seven remain.
    // The mobile module stays.
    EXPECT_EQ(Names(ModuleSearcher(types, Engine::Identity::Player()).FindActiveModules()),
              (std::vector<std::string>{"Core", "Facebook", "Input", "Flow", "Vortane"}));
    // For a developer identity, the search within a build keeps the debug and editor modules and
    // drops the mobile one, which leaves six.
    EXPECT_EQ(Names(ModuleSearcher(types, Engine::Identity::Developer()).FindActiveModulesInBuild()),
              (std::vector<std::string>{"Core", "FakeAds", "Input", "Flow", "Editor", "Vortane"}));
}

TEST_F(ModulesTest, VerificationGathersEveryResultsMessagesAndPrintsThemAtTheirSeverities) {
    std::vector<std::unique_ptr<IModuleInstaller>> modules;
    modules.push_back(std::make_unique<TestModule>(ModuleSetup{
        .name = "Quiet", .checks = {ModuleVerificationResult::Valid(), ModuleVerificationResult::Valid()}}));
    modules.push_back(std::make_unique<TestModule>(
        ModuleSetup{.name = "Chatty",
                    .checks = {ModuleVerificationResult::Log("noted"), ModuleVerificationResult::Warning("odd")}}));
    ModulesVerifier verifier;
    // Logs and warnings do not make verification fail; only errors do.
    EXPECT_TRUE(verifier.Verify(modules));
    verifier.PrintMessages(LogFormat::EngineLog);
    // A module's heading takes the highest severity among its messages, here Warning, while each
    // message keeps its own. Quiet has no messages and so gets no heading.
    EXPECT_EQ(log.GetLines(),
              (std::vector<Line>{{Level::Log, "Modules are valid. See next logs for additional information"},
                                 {Level::Warning, "Chatty:"},
                                 {Level::Log, "\tnoted"},
                                 {Level::Warning, "\todd"}}));

    // The capture accumulates lines, so it is emptied before each new expectation of the whole
    // log.
    log.Clear();
    modules.push_back(std::make_unique<TestModule>(ModuleSetup{
        .name = "Broken",
        .checks = {ModuleVerificationResult::Valid(), ModuleVerificationResult::HasErrors({"no key", "no units"})}}));
    ModulesVerifier failing;
    EXPECT_FALSE(failing.Verify(modules));
    failing.PrintMessages(LogFormat::EngineLog);
    const std::vector<Line> lines = log.GetLines();
    // One opening line, three for Chatty and three for Broken make seven. Broken's heading is
    // therefore at index 4 and its second error at index 6. The assertion also guards the indexing
    // below.
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], (Line{Level::Error,
                              "<color=red>Some modules weren't set up correctly. See next messages to find "
                              "errors:</color>"}));
    EXPECT_EQ(lines[4], (Line{Level::Error, "<color=red>Broken:</color>"}));
    EXPECT_EQ(lines[6], (Line{Level::Error, "<color=red>\tno units</color>"}));

    log.Clear();
    // Two modules share a name with another between them, which shows separately whose result
    // survives and where it is printed. Results are kept by name, so the second Twin replaces the
    // first one's messages but takes over its position.
    std::vector<std::unique_ptr<IModuleInstaller>> twins;
    twins.push_back(std::make_unique<TestModule>(
        ModuleSetup{.name = "Twin", .checks = {ModuleVerificationResult::HasError("first copy")}}));
    twins.push_back(
        std::make_unique<TestModule>(ModuleSetup{.name = "Other", .checks = {ModuleVerificationResult::Log("other")}}));
    twins.push_back(std::make_unique<TestModule>(
        ModuleSetup{.name = "Twin", .checks = {ModuleVerificationResult::Warning("second copy")}}));
    ModulesVerifier named;
    EXPECT_FALSE(named.Verify(twins)) << "the first copy's error counts, though its result was replaced";
    named.PrintMessages(LogFormat::EngineLog);
    EXPECT_EQ(log.GetLines(), (std::vector<Line>{{Level::Error,
                                                  "<color=red>Some modules weren't set up correctly. See next "
                                                  "messages to find errors:</color>"},
                                                 {Level::Warning, "Twin:"},
                                                 {Level::Warning, "\tsecond copy"},
                                                 {Level::Log, "Other:"},
                                                 {Level::Log, "\tother"}}))
        << "the later copy's result in the first copy's place";

    log.Clear();
    ModulesVerifier silent;
    // Only Quiet is verified here. With no messages to announce, the opening line lacks its second
    // sentence but keeps the space after the full stop.
    EXPECT_TRUE(silent.Verify(std::span(modules).first(1)));
    silent.PrintMessages(LogFormat::EngineLog);
    EXPECT_EQ(log.GetLines(), (std::vector<Line>{{Level::Log, "Modules are valid. "}}));
}

TEST_F(ModulesTest, BuildServerMessagesEscapeBarsFirstAndRejectUnknownFormats) {
    // A bar is the escape character itself. If it were escaped after the quotes, the bar just
    // added for a quote would be doubled, and ' would become ||' instead of |'.
    EXPECT_EQ(EscapeForTeamCity("a|b 'c' [d]\ne\r"), "a||b |'c|' |[d|]|ne|r");
    // This format writes to standard output and not to the engine log, so the log capture cannot
    // be used. A plain message carries no status, while warnings and errors do.
    testing::internal::CaptureStdout();
    GetLogMethod(LogFormat::TeamCity, MessageSeverity::Log)("it's [ok]");
    GetLogMethod(LogFormat::TeamCity, MessageSeverity::Warning)("odd");
    GetLogMethod(LogFormat::TeamCity, MessageSeverity::Error)("a|b");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "##teamcity[message text='it|'s |[ok|]']\n"
              "##teamcity[message text='odd' status='WARNING']\n"
              "##teamcity[message text='a||b' status='ERROR']\n");
    // Either argument can be unknown, and the throw comes from looking up the method, before there
    // is a message to write.
    EXPECT_THROW(GetLogMethod(static_cast<LogFormat>(7), MessageSeverity::Log), std::out_of_range);
    EXPECT_THROW(GetLogMethod(LogFormat::EngineLog, static_cast<MessageSeverity>(9)), std::out_of_range);
}

TEST_F(ModulesTest, InstallationLogsAndSkipsFailingModulesKeepsTheirEarlierBindingsAndStartsTheContainer) {
    Engine::Testing::TestWorld app;
    Engine::Container container;
    // Broken and Hollow are both of high priority and keep their list order, and Next follows with
    // simple priority. Each stands for another outcome: throwing halfway, having no installer, and
    // failing its checks.
    const ModuleLibraries libraries{{
        Module("Nimbrel.Broken", {.name = "Broken", .priority = Priority::High, .throwsWhileInstalling = true}),
        ModuleType::Of<Hollow>("Nimbrel.Hollow"),
        Module("Game.Next", {.name = "Next", .checks = {ModuleVerificationResult::HasError("not set up")}}),
    }};
    AppContext::InstallBindings(container, libraries, Engine::Identity::Player());

    // Hollow has no installer that could write a line. Next follows Broken, so one module's
    // failure does not stop those after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"install Broken", "install Next"}));
    EXPECT_TRUE(container.IsStarted());
    EXPECT_NE(container.TryResolve<Bound>(), nullptr) << "what the broken module bound before it threw stays";
    EXPECT_NE(container.TryResolve<Later>(), nullptr) << "a module that failed its checks is installed all the same";
    EXPECT_NE(container.TryResolve<Engine::SignalBus>(), nullptr);
    const std::vector<std::string> infos = log.GetTexts(Level::Log);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0], "<color=green>Active modules ordered by priority: Broken, Hollow, Next</color>");
    const std::vector<std::string> errors = log.GetTexts(Level::Error);
    // Counts exact matches instead of fixing positions, so other errors in the log do not matter,
    // but reporting the same failure twice would fail the test.
    EXPECT_EQ(std::ranges::count(errors,
                                 "Error installing Broken module. Exception details:\r\n"
                                 "Engine::Error: The module broke halfway."),
              1);
    EXPECT_EQ(std::ranges::count(errors,
                                 "Error installing Hollow module. Exception details:\r\n"
                                 "Engine::Error: Context installer in Hollow is null, not installing"),
              1);
}

TEST_F(ModulesTest, StartingTheModulesPreparesTheirInitializersInModuleOrderUntilOneFails) {
    Engine::Testing::TestWorld app;
    Engine::Container container;
    // By priority the order is B, None, A, Fails, After. None has no initializer and is passed
    // over, Fails throws, and After is not reached, which leaves "prepare B" and "prepare A".
    const ModuleLibraries libraries{{
        Module("Nimbrel.A", {.name = "A", .hasInitializer = true}),
        Module("Nimbrel.None", {.name = "None", .priority = Priority::High}),
        Module("Nimbrel.B", {.name = "B", .priority = Priority::Highest, .hasInitializer = true}),
        Module("Nimbrel.Fails",
               {.name = "Fails", .priority = Priority::Low, .hasInitializer = true, .initializerThrows = true}),
        Module("Nimbrel.After", {.name = "After", .priority = Priority::Low, .hasInitializer = true}),
    }};
    AppContext::InstallBindings(container, libraries, Engine::Identity::Player());
    // The test binds no bus itself. Installation supplies it, so the lookup has to come after
    // InstallBindings.
    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
    // The module list holds nothing that declares StartApp or binds a chain to it, so the test
    // does both before firing.
    bus.DeclareSignal<StartApp>();
    BindSignalToCommand<StartApp>(container).To<StartModulesCommand>();
    // Drops the "install" lines, so that the comparison below sees only what the start signal
    // caused.
    journal.clear();

    bus.Fire<StartApp>();
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare B", "prepare A"}));
    EXPECT_TRUE(log.Contains(Level::Error,
                             "<color=red>Error occured while starting game modules :( See the next "
                             "error log for details</color>"));
    EXPECT_TRUE(log.Contains(Level::Error, "The initializer broke."));
}

/// Notes that the start-up chain ran.
class Started final : public Command {
public:
    Engine::Task<> Execute() override {
        journal.emplace_back("started");
        return Engine::CompletedTask();
    }
};

/// Binds a start-up chain of one step.
class Starter final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Game.Starter"; }

protected:
    // Binds during installation, so the chain is in place only if StartApp is fired after the
    // modules have been installed.
    void InstallBindings() override { BindSignalToCommand<StartApp>(GetContainer()).To<Started>(); }
};

TEST_F(ModulesTest, TheLoaderSceneInstallsTheModulesAndItsRootStartsTheAppAt60FramesASecondAndStaysAcrossLoads) {
    // Declared before the application, so it is destroyed after it and the folders exist for as
    // long as the application does.
    const Engine::Testing::TemporaryFolder folder;
    // The scene has two roots: one component installs the modules and the other starts the app.
    // The file must be written before the scene is loaded.
    Engine::WriteFile(folder / "content" / "Scenes" / "Loader.json",
                      R"({"roots": [{"name": "AppContext", "components": [{"type": "AppContext"}]},
                                    {"name": "AppRoot", "components": [{"type": "AppRoot"}]}]})");
    Engine::Application application({.contentFolder = folder / "content",
                                     .dataFolder = folder / "data",
                                     .seed = 1,
                                     .clock = Engine::ClockKind::Virtual,
                                     .addTypes = AddCoreTypes});
    // Starts from a different rate, so that finding 60 at the end proves the start-up changed it.
    application.SetTargetFrameRate(30.0);
    // Starter is listed first, yet the log line at the end names Nimbrel.Core first, so the order
    // comes from priority and not from this list.
    application.GetContainer().Bind<ModuleLibraries>().FromInstance(std::make_unique<ModuleLibraries>(
        ModuleLibraries{{ModuleType::Of<Starter>("Game.Starter"), ModuleType::Of<CoreInstaller>("Nimbrel.Core")}}));
    AppContext::Attach(application);
    const Engine::SceneLoading loading = application.GetSceneLoader().LoadScene("Loader");
    // Loading advances only as frames run. Ten frames set a limit, so a load that never finishes
    // fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 10; ++frame) {
        application.RunFrame();
    }
    ASSERT_TRUE(loading.IsDone());
    EXPECT_EQ(journal, std::vector<std::string>{"started"}) << "StartApp fired once, after every module had bound";
    EXPECT_EQ(application.GetTargetFrameRate(), 60.0);
    // Only the root that starts the app is moved to the persistent scene; the one that installed
    // the modules is not among its roots. The count is asserted first because GetRoot(0) needs a
    // root to return.
    const Engine::Scene& kept = application.GetWorld().GetPersistentScene();
    ASSERT_EQ(kept.GetRootCount(), 1U);
    EXPECT_EQ(kept.GetRoot(0).GetName(), "AppRoot");
    EXPECT_TRUE(log.Contains(Level::Log, "Active modules ordered by priority: Nimbrel.Core, Game.Starter"));
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
