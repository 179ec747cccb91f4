/*
 * Opens, closes and destroys windows through the UiBuilder and compares the journal, the builder's
 * list and the object tree after each step. The fixture writes one template per window class under
 * UI/ and registers the classes while it builds the application. Windows without a sliding fader
 * finish opening or closing inside the call, so those tests run frames just to let destroyed
 * objects go. The sliding window has its states checked between stretches of time.
 */
#include "engine/assets/resources.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace Kestrova::Vortane::Framework::Testing {
namespace {

using Strings = std::vector<std::string>;

// Writes its hooks to the same journal as its events, so that one list shows how the two
// interleave.
class TestWindow : public Window {
public:
    static void Describe(Engine::TypeBuilder<TestWindow>& type) { type.Base<Window>(); }

protected:
    void Created() override {
        Window::Created();
        // Listening from the creation on catches "Opening", which is raised before CreateWindow
        // returns.
        Record(*this);
    }
    void OnWindowOpened() override { journal.emplace_back("OnWindowOpened"); }
    void BeforeClosing() override { journal.emplace_back("BeforeClosing"); }
};

/// Slides in behind a background that closes it.
class SlidingWindow final : public TestWindow {
public:
    static void Describe(Engine::TypeBuilder<SlidingWindow>& type) { type.Base<TestWindow>(); }
    bool CloseOnBackgroundClick() const override { return true; }
};

class StaticWindow final : public TestWindow {
public:
    static void Describe(Engine::TypeBuilder<StaticWindow>& type) { type.Base<TestWindow>(); }
    // Makes Close leave the window alone: no events, no destruction.
    bool IsStatic() const override { return true; }
};

/// Its template lacks it.
class HollowWindow final : public TestWindow {
public:
    static void Describe(Engine::TypeBuilder<HollowWindow>& type) { type.Base<TestWindow>(); }
};

// The options that GreetingWindow accepts.
struct Greeting final : IWindowOptions {
    std::string text = "hello";
};
// Options of a type that no window here takes, used to provoke the refusal.
struct Farewell final : IWindowOptions {};

class GreetingWindow final : public WindowOf<Greeting> {
public:
    static void Describe(Engine::TypeBuilder<GreetingWindow>& type) {
        // Marks the type with an id, which the options test reads back through FindMark.
        type.Base<WindowOf<Greeting>>().MarkType(WindowMetaAttribute("Greeting"));
    }

protected:
    void Created() override {
        WindowOf::Created();
        Record(*this);
    }
    // Reads the options, so it depends on their being set first; the journal shows it after
    // "Opened".
    void Prepare() override { journal.push_back("Prepare " + GetOptions().text); }
};

class TestWindowOpener final : public WindowOpener<TestWindow> {
public:
    static void Describe(Engine::TypeBuilder<TestWindowOpener>& type) { type.Base<WindowOpener<TestWindow>>(); }
};

class WindowsTest : public UiTest {
protected:
    // A template is looked up by the name of its window's class, so file and class names have to
    // match. The files are written before Build, which also registers the types they name.
    WindowsTest() {
        Write("UI/TestWindow.json", R"({"name": "TestWindow", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "TestWindow"}]})");
        // The template itself asks for the background here, so CreateWindow needs no argument for
        // it.
        Write("UI/SlidingWindow.json", R"({"name": "SlidingWindow", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "BottomUpFader", "delta": 300},
            {"type": "SlidingWindow", "showBackground": true}]})");
        Write("UI/StaticWindow.json", R"({"name": "StaticWindow", "components": [
            {"type": "RectTransform"}, {"type": "StaticWindow"}]})");
        Write("UI/HollowWindow.json", R"({"name": "HollowWindow", "components": [{"type": "RectTransform"}]})");
        Write("UI/GreetingWindow.json", R"({"name": "GreetingWindow", "components": [
            {"type": "RectTransform"}, {"type": "GreetingWindow"}]})");
        // "#label" points to the child with that id, which gives the pop-up its text component.
        Write("UI/InfoPopUp.json", R"({"name": "InfoPopUp", "components": [
            {"type": "RectTransform"}, {"type": "InfoPopUp", "text": "#label"}],
          "children": [{"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        Write("Buttons/Opener.json", R"({"name": "Opener", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "TestWindowOpener"}]})");
        Build([](Engine::TypeRegistry& registry) {
            registry.Add<TestWindow>()
                .Add<SlidingWindow>()
                .Add<StaticWindow>()
                .Add<HollowWindow>()
                .Add<GreetingWindow>()
                .Add<TestWindowOpener>();
        });
    }

    // Turns the builder's references into plain pointers, in the order of opening, so that a test
    // can compare them with the addresses of its windows.
    std::vector<Window*> Current() {
        std::vector<Window*> windows;
        for (const Engine::Ref<Window>& window : Builder().GetCurrentWindows()) {
            windows.push_back(window.Get());
        }
        return windows;
    }

    std::size_t CountLoads(std::string_view className) {
        // Compares whole messages, so a count for "Window" leaves out the loads of "TestWindow".
        return std::ranges::count(log.GetTexts(Engine::Log::Level::Log), "loading UI/" + std::string(className));
    }
};

TEST_F(WindowsTest, AWindowWithoutAFaderOpensAndClosesWithinItsCallsAndRaisesItsEventsInOrder) {
    // No frame runs before the checks: the DefaultFader added to the window calls back at once.
    TestWindow& first = Builder().CreateWindow<TestWindow>();
    EXPECT_EQ(journal, (Strings{"Opening", "Opened", "OnWindowOpened"}));
    EXPECT_FALSE(first.IsHidden());
    EXPECT_EQ(first.GetObject().GetParent(), &WindowsParent());
    EXPECT_NE(first.GetComponent<DefaultFader>(), nullptr) << "added for want of a fader";
    TestWindow& second = Builder().CreateWindow<TestWindow>();
    EXPECT_EQ(CountLoads("TestWindow"), 1U) << "the template is loaded once";
    EXPECT_EQ(Current(), (std::vector<Window*>{&first, &second}));
    EXPECT_TRUE(Builder().IsAnyWindowsOpened());

    journal.clear();
    first.Close();
    EXPECT_EQ(journal, (Strings{"BeforeClosing", "Closing", "Closed"}));
    // The object is marked for destruction but still exists, which is why `first` can be used up
    // to the next frame.
    EXPECT_TRUE(first.GetObject().IsDestroyRequested());
    EXPECT_EQ(Current(), std::vector<Window*>{&second});
    second.Close();
    EXPECT_FALSE(Builder().IsAnyWindowsOpened());
    // A Ref becomes empty when its window goes; the plain reference must not be touched after the
    // frame.
    const Engine::Ref<Window> gone(first);
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(WindowsParent().GetChildCount(), 0U);
}

TEST_F(WindowsTest, AMissingRootOrTemplateIsAnErrorAndMakesNothing) {
    // Gives the message of the error, or a text of its own when nothing is thrown, so that a
    // missing error fails the comparison readably.
    const auto failure = [](auto create) -> std::string {
        try {
            create();
        } catch (const Engine::Error& error) {
            return error.what();
        }
        return "nothing thrown";
    };
    // The scene holds a Local root and no Global one.
    EXPECT_EQ(failure([this] { Builder().CreateWindow<TestWindow>(UiRootType::Global); }),
              "Can not find UiRoot of type Global");
    EXPECT_EQ(CountLoads("TestWindow"), 0U) << "the root is looked for first";

    EXPECT_THROW(Builder().CreateWindow<Window>(), WindowNotFoundException);
    // With the call above, this is the second failed search for the same template, and each of
    // them logs a load.
    EXPECT_EQ(failure([this] { Builder().CreateWindow<Window>(); }), "Can't find window prefab for: Window");
    EXPECT_EQ(CountLoads("Window"), 2U) << "a missing template is looked for again";
    EXPECT_EQ(failure([this] { Builder().CreateWindow<HollowWindow>(); }),
              "The window template \"UI/HollowWindow\" has no HollowWindow on its root.");
    // Takes the background away from the scene's root. The window's own template is present, so
    // the next error comes from the background alone.
    application->GetWorld().FindComponents<UiRoot>().front()->back = {};
    EXPECT_EQ(failure([this] { Builder().CreateWindow<TestWindow>(UiRootType::Local, nullptr, true); }),
              "An empty template was used: load one, or test IsValid() first.")
        << "a root without a background cannot put one behind the window";
    // After all the failures no half-made window is left under the parent, and no event was
    // raised.
    EXPECT_EQ(WindowsParent().GetChildCount(), 0U);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Builder().IsAnyWindowsOpened());
}

TEST_F(WindowsTest, AFadingWindowOpensBehindItsBackgroundWhichClosesItOnceAndGoesAsTheClosingBegins) {
    SlidingWindow& window = Builder().CreateWindow<SlidingWindow>();
    // The background becomes the first child and the window the second, so the window is drawn
    // over it.
    Engine::Object& background = WindowsParent().GetChild(0);
    ASSERT_NE(background.GetComponent<UiBackground>(), nullptr) << "the window asks for one itself";
    EXPECT_EQ(window.GetObject().GetSiblingIndex(), 1) << "right behind the window";
    EXPECT_EQ(journal, Strings{"Opening"});
    // The template's delta of 300 puts the window there within the call, before any frame.
    EXPECT_FLOAT_EQ(window.GetTransform().GetLocalPosition().y, -300.0F) << "it comes from below";

    RunFor(0.25);
    EXPECT_EQ(journal, (Strings{"Opening", "Opened", "OnWindowOpened"}));
    EXPECT_FLOAT_EQ(window.GetTransform().GetLocalPosition().y, 0.0F);

    journal.clear();
    auto* button = background.GetComponent<Engine::Button>();
    // Both clicks fall in the same frame. The background is merely marked for destruction by the
    // first, so its button still answers the second, and the window has to ignore it.
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(journal, (Strings{"BeforeClosing", "Closing"})) << "the second click is ignored";
    EXPECT_TRUE(background.IsDestroyRequested());
    // The window leaves the builder's list when the closing begins, although its object stays
    // until the fade-out is over.
    EXPECT_FALSE(Builder().IsAnyWindowsOpened()) << "before the fade-out ends";
    RunFor(0.1);
    EXPECT_LT(window.GetTransform().GetLocalPosition().y, 0.0F) << "it leaves downwards";
    const Engine::Ref<Window> gone(window);
    // With the 0.1 seconds above this makes 0.25, enough for the slide to end and the object to
    // go.
    RunFor(0.15);
    EXPECT_EQ(journal, (Strings{"BeforeClosing", "Closing", "Closed"}));
    EXPECT_FALSE(gone);
}

TEST_F(WindowsTest, AStaticWindowStaysOnCloseAndAWindowDestroyedWithoutClosingIsNoLongerCounted) {
    StaticWindow& window = Builder().CreateWindow<StaticWindow>();
    journal.clear();
    window.Close();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(window.GetObject().IsDestroyRequested());
    EXPECT_TRUE(Builder().IsAnyWindowsOpened());

    // Goes around Close, which a static window ignores. The builder stops counting the window at
    // once, and after the next frame its list is empty as well.
    Engine::Destroy(window.GetObject());
    EXPECT_FALSE(Builder().IsAnyWindowsOpened());
    Frames(1);
    EXPECT_TRUE(Builder().GetCurrentWindows().empty());
}

TEST_F(WindowsTest, OptionsOfTheWindowsTypeFillItAndOthersAreLoggedAndLeaveItUnshownButCounted) {
    Greeting greeting;
    greeting.text = "hi";
    Builder().CreateWindowWithOptions<GreetingWindow>(greeting);
    // GreetingWindow does not derive from TestWindow, so it adds "Prepare" with its text where the
    // others add "OnWindowOpened".
    EXPECT_EQ(journal, (Strings{"Opening", "Opened", "Prepare hi"}));
    const auto* meta = Engine::FindMark<WindowMetaAttribute>(Engine::TypeOf<GreetingWindow>().GetMarks());
    ASSERT_NE(meta, nullptr) << "a window marked with its id opens like any other";
    EXPECT_EQ(meta->Id, "Greeting");
    // The base type has no mark, and the search then gives null.
    EXPECT_EQ(Engine::FindMark<WindowMetaAttribute>(Engine::TypeOf<Window>().GetMarks()), nullptr);

    journal.clear();
    const Farewell farewell;
    // The options have the wrong type, so the window is made but not opened.
    GreetingWindow& refused = Builder().CreateWindowWithOptions<GreetingWindow>(farewell);
    // TestWindow takes no options of any type, which is a second, separate error.
    TestWindow& plain = Builder().CreateWindowWithOptions<TestWindow>(greeting);
    // Neither window got as far as "Opening".
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              (Strings{"Error while opening window GreetingWindow: options must have type Greeting but have Farewell",
                       "Window TestWindow can not parse any options, use Window<T> instead"}));
    // The greeting window shown first and the two that stayed unshown.
    EXPECT_EQ(Current().size(), 3U);
    EXPECT_EQ(Current()[1], &refused);
    EXPECT_EQ(Current()[2], &plain);
}

TEST_F(WindowsTest, AnInfoPopUpWithTheTextOfAnotherRemovesItselfAndTheOtherClosesAfterThreeSeconds) {
    Window& first = Builder().ShowInfoPopUp("Saved");
    // The duplicate is returned like any other window, but it is already marked for destruction,
    // so the reference holds until the next frame.
    Window& second = Builder().ShowInfoPopUp("Saved");
    // Windows and PopUps are siblings, so the way leads up to the canvas and down again.
    Engine::Object& popUps = *WindowsParent().GetParent()->FindChild("PopUps");
    EXPECT_EQ(first.GetObject().GetParent(), &popUps);
    EXPECT_EQ(first.GetObject().GetComponentInChildren<Engine::Text>()->GetText(), "Saved");
    EXPECT_TRUE(second.GetObject().IsDestroyRequested());
    EXPECT_EQ(Current(), std::vector<Window*>{&first}) << "the duplicate no longer counts";

    const Engine::Ref<Window> shown(first);
    // 2.9 seconds stay short of the three, and the further 0.2 make 3.1. The template has no
    // slide, so the pop-up is gone soon after its time.
    RunFor(2.9);
    EXPECT_TRUE(shown);
    RunFor(0.2);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Builder().IsAnyWindowsOpened());
}

TEST_F(WindowsTest, AnOpenerOpensItsWindowOnEveryClickOfItsButton) {
    // The path is given without the .json of the file that the fixture wrote.
    const Engine::Template<> opener = Engine::Resources::LoadTemplate("Buttons/Opener");
    Engine::Object& button = opener.Instantiate({.parent = WindowsParent().GetParent()});
    // Gives the opener a frame to get going before its button is clicked.
    Frames(1);
    button.GetComponent<Engine::Button>()->onClick.Invoke();
    // A second click opens a second window beside the first; the opener neither reuses the open
    // one nor waits for it to close.
    button.GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Current().size(), 2U);
    EXPECT_EQ(std::ranges::count(journal, "Opened"), 2);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework::Testing
