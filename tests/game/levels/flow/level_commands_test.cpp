/*
 * Places the steps of the level flow into small command chains, each behind a signal of its own,
 * and reads from a journal what they did and in which order. The fixture binds the chains while
 * LevelFlowWorld is being built, subscribes to the flow's signals once it exists, and then opens
 * the scene with the level parent that the preparing step needs. A chain that ends in
 * WentOnCommand shows when the step before it let go, and FramesUntilWentOn turns that into a
 * number of frames. The journal is global to the commands, the input and the subscribers, so it is
 * cleared for each test.
 */
#include "game/levels/flow/level_commands.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/type_registry.h"
#include "framework/commands/signal_commands.h"
#include "framework/core/module_installer.h"
#include "framework/input/hot_keys.h"
#include "framework/input/input_provider.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_installer.h"
#include "framework/ui/window.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/levels/flow/flow_steps.h"
#include "game/levels/flow/level_flow_world.h"
#include "game/levels/flow/level_parents.h"
#include "game/ui/windows/level_windows.h"

namespace Kestrova::Vortane::Game {
namespace {

/// What the test's steps and subscribers saw, in order.
std::vector<std::string> journal;

/// The last step of the test's chains: notes that the chain went on.
class WentOnCommand final : public Framework::LockableCommand {
protected:
    void Run() override { journal.emplace_back("went on"); }
};

/// The first step of the chain of LevelReadyToStart, where the level's view is found: notes that it ran.
class FoundViewCommand final : public Framework::LockableCommand {
protected:
    void Run() override { journal.emplace_back("view found"); }
};

/// Keeps the developer's shortcuts that the modules register, injected as the registry injects them.
class KeptHotKeys final : public Framework::IHotKeyDebug {
public:
    // Has to be set before the first Register, which dereferences it; the fixture does so just
    // before binding this object.
    Engine::Container* container = nullptr;
    // Shares ownership of the actions, so a test can run them after the registration is over.
    std::vector<std::shared_ptr<Framework::DebugAction>> actions;

protected:
    void Register(std::shared_ptr<Framework::DebugAction> action,
                  const std::function<void(Engine::Container&)>& inject) override {
        // Injected before it is kept, so every stored action already has what it needs to run.
        inject(*container);
        actions.push_back(std::move(action));
    }
};

/// A window of the test's own, from the template "UI/FlowTestWindow".
class FlowTestWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<FlowTestWindow>& type) { type.Base<Framework::Window>(); }
};

/// Counts what the steps ask of touch input.
class CountingInput final : public Framework::IInputProvider {
public:
    Engine::Vector2 GetPointerPosition() const override { return {}; }
    // Written to the journal rather than counted, so that the order of switching off and on can be
    // checked too.
    void Enable() override { journal.emplace_back("input on"); }
    void Disable() override { journal.emplace_back("input off"); }
};

// Signals of the test's own chains.
struct PrepareChain {};
struct WaitCompleteChain {};
struct WaitFailChain {};
struct HomeChain {};
struct OpenChain {};
struct CloseChain {};
struct ControlChain {};

/// The catalogue's level parent in its host scene, with levels on FlowArea1 and on an area that does not exist,
/// the test's chains around the steps, and touch input that logs what it is asked.
class LevelCommands : public ::testing::Test {
protected:
    // Written once for the suite: the flow's scenes and templates, the template of FlowTestWindow,
    // and a scene with a UI root for the tests that open windows.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        Testing::WriteFlowContent(*content);
        content->Write("UI/FlowTestWindow.json", R"({"name": "FlowTestWindow", "components": [
            {"type": "RectTransform"}, {"type": "FlowTestWindow"}]})");
        // Windows and pop-ups share one parent, the child whose id is "windows"; "#windows" refers
        // to it.
        content->Write("Scenes/FlowWindowsHost.json", R"({"roots": [{"name": "Windows", "components": [
            {"type": "Canvas"}, {"type": "UiRoot", "rootType": "Local", "windowsParent": "#windows",
             "popUpsParent": "#windows", "back": "UI/Background"}],
            "children": [{"name": "Windows", "id": "windows", "components": [{"type": "RectTransform"}]}]}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    LevelCommands() {
        journal.clear();
        // The areas become levels in this order: L1 is on FlowArea1, and L2 on FlowMissing, for
        // which no scene is written.
        flow = std::make_unique<Testing::LevelFlowWorld>(
            *content, std::vector<std::string>{"FlowArea1", "FlowMissing"},
            [this](Engine::Container& container) {
                // This callback runs inside the construction of LevelFlowWorld, after
                // LevelBasedInstaller has installed. `flow` is not assigned yet, so everything
                // here has to go through the container it is given.
                Framework::UiInstaller().Install(container);
                container.Replace<Framework::IInputProvider>(input);
                hotKeys.container = &container;
                container.Replace<Framework::IHotKeyDebug>(hotKeys);
                auto& bus = container.Resolve<Engine::SignalBus>();
                // The chains' signals are declared first, before the bindings below use them.
                bus.DeclareSignal<PrepareChain>();
                bus.DeclareSignal<WaitCompleteChain>();
                bus.DeclareSignal<WaitFailChain>();
                bus.DeclareSignal<HomeChain>();
                bus.DeclareSignal<OpenChain>();
                bus.DeclareSignal<CloseChain>();
                bus.DeclareSignal<ControlChain>();
                using Framework::BindSignalToCommand;
                // A chain on the flow's own signal: its entry in the journal shows whether the
                // work hung on LevelReadyToStart is done before the preparing chain goes on.
                BindSignalToCommand<LevelReadyToStart>(container).To<FoundViewCommand>();
                // The commands run in the order of the To calls, so "went on" appears only if the
                // preparing step releases its chain.
                BindSignalToCommand<PrepareChain>(container).To<PrepareCurrentLevelCommand>().To<WentOnCommand>();
                BindSignalToCommand<WaitCompleteChain>(container)
                    .To<WaitAfterLevelCompletingCommand>()
                    .To<WentOnCommand>();
                BindSignalToCommand<WaitFailChain>(container).To<WaitBeforeLevelFailedCommand>().To<WentOnCommand>();
                BindSignalToCommand<HomeChain>(container).To<ProcessLevelEndedParametersCommand>().To<WentOnCommand>();
                // The window steps are templates over the window's type; this pair opens and
                // closes FlowTestWindow.
                BindSignalToCommand<OpenChain>(container).To<WindowCreationWrapper<FlowTestWindow>>();
                BindSignalToCommand<CloseChain>(container).To<WindowCloseWrapper<FlowTestWindow>>();
                // One signal runs all three steps in turn, so a single firing checks switching
                // off, switching on and the request for a save.
                BindSignalToCommand<ControlChain>(container)
                    .To<DisableControlCommand>()
                    .To<EnableControlCommand>()
                    .To<SaveCommand>();
            },
            [](Engine::TypeRegistry& types) { types.Add<FlowTestWindow>(); });
        auto& bus = flow->Resolve<Engine::SignalBus>();
        // Notes the number of the level that the signal carries, which need not be the current
        // level.
        bus.Subscribe<PrepareLevel>([](const PrepareLevel& signal) {
            journal.push_back("prepare " + std::to_string(signal.level->LevelNumber));
        });
        bus.Subscribe<LevelReadyToStart>([](const LevelReadyToStart& signal) {
            journal.push_back("ready " + std::to_string(signal.level->LevelNumber));
        });
        bus.Subscribe<SwitchingToHome>([] { journal.emplace_back("home"); });
        // Done last, since the scene's components need the finished container. From here on there
        // is a level parent to load areas into.
        flow->Open("FlowHostAddressableSceneLevelParent");
    }

    // Runs a frame before each look, so the smallest result is 1, even for a chain that has
    // already ended. Only the latest entry counts, so "went on" has to be the last thing noted.
    // Gives -1 when the limit is reached.
    int FramesUntilWentOn(int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            flow->world.Frames();
            if (!journal.empty() && journal.back() == "went on") {
                return frame;
            }
        }
        return -1;
    }
    // The very settings that the container holds, not a copy, so a change made before a signal is
    // fired reaches the steps.
    LevelSettings& Settings() { return flow->configs->LevelSettings; }

    static std::unique_ptr<Testing::ContentCopy> content;
    // The input and the shortcuts are declared before `flow`, so they exist when the world binds
    // them and outlive it when the members are destroyed in reverse order.
    CountingInput input;
    KeptHotKeys hotKeys;
    std::unique_ptr<Testing::LevelFlowWorld> flow;
};

std::unique_ptr<Testing::ContentCopy> LevelCommands::content;

TEST_F(LevelCommands, PreparingTheLevelLoadsItsAreaAndGoesOnOnceItIsReadyWithTheCurrentLevel) {
    Settings().LevelLoadingDelay = 0.25F;
    flow->Fire<PrepareChain>();
    // Looked at before any frame runs: the signal has been fired, but the area is not ready and
    // the chain is still held.
    EXPECT_EQ(journal, std::vector<std::string>{"prepare 1"});
    EXPECT_NE(FramesUntilWentOn(), -1);
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare 1", "ready 1", "view found", "went on"}))
        << "the level's view is found before the chain goes on";
    const ILevelParent* parent = flow->Resolve<ILevelParentProvider>().GetLevelParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->GetArea(), nullptr);
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "FlowArea1");
    EXPECT_TRUE(flow->world.log.Contains(Engine::Log::Level::Log,
                                         "<color=green>Loading level 1 with id: L1, area: FlowArea1 </color>"));

    // A PrepareLevel that carries another level still readies the current one.
    journal.clear();
    // Held here so that the level carried by the signal lives through the frames below.
    const std::unique_ptr<Level> other = flow->Resolve<ILevelProvider>().GetLevelByNumber(2);
    // Fired without the test's chain, so no "went on" follows. The list shows "prepare 2" but
    // "ready 1", because what is readied depends on the current level and not on the signal.
    flow->Resolve<Engine::SignalBus>().Fire(PrepareLevel{*other});
    flow->world.Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare 2", "ready 1", "view found"}));
}

TEST_F(LevelCommands, AnAreaThatCannotBeLoadedIsLoggedEndsThePreparingChainAndSendsThePlayerHome) {
    // Level 2 is the one on FlowMissing.
    flow->Resolve<ILevelProvider>().MoveTo(2);
    flow->Fire<PrepareChain>();
    // A whole second of frames, so that a late "ready" or "went on" would still reach the journal.
    flow->world.Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare 2", "home"}));
    EXPECT_TRUE(
        flow->world.log.Contains(Engine::Log::Level::Error,
                                 "The level 2 cannot be played, so the player goes home: The area FlowMissing could "
                                 "not be loaded"));
    EXPECT_EQ(flow->Resolve<ILevelParentProvider>().GetLevelParent()->GetArea(), nullptr);
}

TEST_F(LevelCommands, TheWaitsBeforeTheResultWindowsHoldTheirChainForTheirDelayAndOneFrameForNone) {
    struct Case {
        float delay;
        bool failing;
        int frames;
    };
    // At 60 frames a second 0.5 s is 30 frames and 0.25 s is 15. A delay of zero still takes 1
    // frame.
    for (const Case& each : {Case{0.0F, false, 1}, Case{0.5F, false, 30}, Case{0.25F, true, 15}, Case{0, true, 1}}) {
        SCOPED_TRACE(std::to_string(each.delay) + (each.failing ? " failing" : " completing"));
        (each.failing ? Settings().LevelFailDelay : Settings().LevelCompleteDelay) = each.delay;
        // The "went on" of the case before would make FramesUntilWentOn return 1 at once.
        journal.clear();
        if (each.failing) {
            flow->Fire<WaitFailChain>();
        } else {
            flow->Fire<WaitCompleteChain>();
        }
        // Holds for a delay of zero as well: the chain never goes on within the call that fires
        // its signal.
        EXPECT_TRUE(journal.empty()) << "held";
        const int frames = FramesUntilWentOn();
        EXPECT_GE(frames, each.frames);
        // One frame more is accepted, so 0.5 s may end on frame 30 or 31.
        EXPECT_LE(frames, each.frames + 1);
    }
}

TEST_F(LevelCommands, GoingHomeAfterALevelNeverDelaysTheStepsAfterIt) {
    flow->Fire<HomeChain>();
    // No frame has run since the signal, so the step and its successor both finished inside the
    // firing.
    EXPECT_EQ(journal, (std::vector<std::string>{"home", "went on"}));
}

TEST_F(LevelCommands, TheWindowStepsOpenOneWindowOfATypeAndCloseTheFirstThatIsOpen) {
    // Gives the windows a UI root to be made under; the host scene opened by the fixture has none.
    flow->Open("FlowWindowsHost");
    auto& windows = flow->Resolve<Framework::UiBuilder>();
    // With no window open, closing must simply do nothing.
    flow->Fire<CloseChain>();
    flow->Fire<OpenChain>();
    // Fired with no frame in between: the first window has to count as open from the moment it is
    // asked for.
    flow->Fire<OpenChain>();
    ASSERT_EQ(windows.GetCurrentWindows().size(), 1U) << "one window of a type";
    flow->world.Frames(60);
    // Asked again once the window has had 60 frames to settle, since the rule must hold then as
    // well.
    flow->Fire<OpenChain>();
    EXPECT_EQ(windows.GetCurrentWindows().size(), 1U);
    flow->Fire<CloseChain>();
    // The window leaves the list of current windows at once; its object is only checked to be gone
    // after the frames below.
    EXPECT_TRUE(windows.GetCurrentWindows().empty()) << "closing";
    // A second closing, while the first may still be under way, must be harmless.
    flow->Fire<CloseChain>();
    flow->world.Frames(60);
    EXPECT_TRUE(flow->GetWorld().FindComponents<FlowTestWindow>(true).empty());
}

TEST_F(LevelCommands, TheControlStepsSwitchTouchInputAndTheSaveStepAsksForASave) {
    // Building the world may already have asked for saves, so only the difference is compared.
    const int saves = flow->saves.requests;
    flow->Fire<ControlChain>();
    EXPECT_EQ(journal, (std::vector<std::string>{"input off", "input on"}));
    EXPECT_EQ(flow->saves.requests, saves + 1);

    // The settings window's chains: a second opening opens no second window but still disables control, and
    // closing enables it.
    flow->Open("FlowWindowsHost");
    journal.clear();
    // The fixture binds nothing to these signals; their chains come from the installed modules.
    flow->Fire<SettingsOpening>();
    flow->Fire<SettingsOpening>();
    EXPECT_EQ(flow->GetWorld().FindComponents<SettingsWindow>(true).size(), 1U);
    flow->Fire<SettingsClosing>();
    // Control is switched off twice and on once, so a single closing is enough to undo repeated
    // openings.
    EXPECT_EQ(journal, (std::vector<std::string>{"input off", "input off", "input on"}));
}

TEST_F(LevelCommands, TheDevelopersShortcutsFailCompleteAndLeaveTheLevelEachLoggingItsKeyAndName) {
    auto& bus = flow->Resolve<Engine::SignalBus>();
    bus.Subscribe<LevelFailing>([] { journal.emplace_back("failing"); });
    bus.Subscribe<LevelCompleting>([] { journal.emplace_back("completing"); });
    bus.Subscribe<LevelRestarting>([] { journal.emplace_back("restarting"); });
    // The initializer is run by hand: it has to be injected before Prepare, which registers the
    // shortcuts with the fixture's object.
    const std::unique_ptr<Framework::IModuleInitializer> initializer = LevelBasedInstaller().GetModuleInitializer();
    initializer->InjectFrom(flow->world.application->GetContainer());
    initializer->Prepare();
    // Exactly 3 also shows that building the world had not registered them already.
    ASSERT_EQ(hotKeys.actions.size(), 3U);
    for (const std::shared_ptr<Framework::DebugAction>& action : hotKeys.actions) {
        // The first call fetches the action's function, the second runs it.
        action->GetAction()();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"failing", "completing", "restarting"}));
    for (const char* line :
         {"<color=cyan>HotKey 'F': LevelFailAction </color>", "<color=cyan>HotKey 'C': LevelCompleteAction </color>",
          "<color=cyan>HotKey 'R': LevelRestartAction </color>"}) {
        EXPECT_TRUE(flow->world.log.Contains(Engine::Log::Level::Log, line)) << line;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
