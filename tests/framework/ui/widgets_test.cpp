/*
 * Drives the small interface widgets through their public calls and reads the outcome from labels,
 * scales, anchors and the journal. The fixture writes a pop-up template, an icon set and an image
 * before it builds the application, and Make puts a widget beside a label under the windows'
 * parent. Animated widgets are looked at right after a call, midway and after the end, since their
 * state changes at the call while their looks follow over several frames.
 */
#include "framework/ui/widgets.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/icons.h"
#include "ui_fixture.h"

namespace Kestrova::Vortane::Framework::Testing {
namespace {

// A point whose place the test changes at will; an empty anchor tells the pop-up that the point is
// gone.
struct Marker final : IFolowee {
    std::optional<Engine::Vector3> anchor = Engine::Vector3(0.0F, 0.0F, 5.0F);
    std::optional<Engine::Vector3> GetAnchor() const override { return anchor; }
};

class MarkerPopUp final : public FollowingPopUp<Marker> {
public:
    static void Describe(Engine::TypeBuilder<MarkerPopUp>& type) { type.Base<FollowingPopUp<Marker>>(); }

protected:
    void Created() override {
        // The base goes first because this override replaces its Created. Recording starts here,
        // so the listeners are in place before the window opens.
        FollowingPopUp::Created();
        Record(*this);
    }
};

/// Counts what the hint button asks of its subclass, where the count outlives the button.
class CountingHint final : public SmartHintButton {
public:
    int inits = 0;
    // Subscribe and Unsubscribe follow this pointer unchecked, so it has to be set before the
    // first frame, in which the button subscribes.
    int* subscriptions = nullptr;

protected:
    void OnClick() override {}
    void Subscribe() override { ++*subscriptions; }
    void Init() override { ++inits; }
    // Counting down makes a matched pair end at 0, while a second unsubscription would show as -1.
    void Unsubscribe() override { --*subscriptions; }
};

class WidgetsTest : public UiTest {
protected:
    WidgetsTest() {
        Write("UI/MarkerPopUp.json", R"({"name": "MarkerPopUp", "components": [
            {"type": "RectTransform"}, {"type": "BottomUpFader", "delta": 100}, {"type": "MarkerPopUp"}]})");
        // The folder is spelled Ui here and UI for the templates; a file system that tells upper
        // from lower case keeps them apart.
        Write("Ui/Icons/DefaultIcons.json", R"({"type": "DefaultIcons", "nullIcon": "images/Question.png"})");
        // The smallest image there is: one grey pixel.
        constexpr unsigned char pixel[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0xB5, 0x1C, 0x0C, 0x02, 0x00,
            0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0x00, 0x00, 0x00, 0x06, 0x00,
            0x02, 0x30, 0x81, 0xD0, 0x2F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        // Built from a range because the data holds zero bytes, at which a string made from a
        // plain pointer would end.
        Write("images/Question.png", std::string(std::begin(pixel), std::end(pixel)));
        Build([](Engine::TypeRegistry& registry) { registry.Add<MarkerPopUp>(); });
    }

    /// A component on a new object with a label, created once the object is activated.
    template <class T>
    T& Make() {
        Engine::Object& object = Engine::CreateObject("Widget", &WindowsParent());
        // Kept inactive until the rectangle and the label are there, so the widget finds both when
        // it is created.
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Text>();
        T& made = object.AddComponent<T>();
        object.SetActive(true);
        return made;
    }
};

TEST_F(WidgetsTest, ABadgeShowsTheSumOfItsSourcesAndPopsOnlyAsTheSumLeavesOrReachesZero) {
    NotificationIcon& badge = Make<NotificationIcon>();
    // Begins from the hidden state, so that the first source above zero has to make the badge pop
    // in.
    badge.QuickHide();
    const Engine::Text& label = *badge.GetComponent<Engine::Text>();
    Engine::Transform& transform = badge.GetTransform();
    badge.Set("shop", 2);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 0.0F) << "pops in from nothing";
    badge.Set("daily", 3);
    EXPECT_EQ(label.GetText(), "5");
    RunFor(0.25);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 1.0F);

    badge.Set("shop", 0);
    EXPECT_EQ(label.GetText(), "3");
    EXPECT_FALSE(Engine::Tween::IsTweening(transform)) << "a change while shown only changes the text";
    // SetValue writes to a source of its own, named "_": 0 + 3 + 4 = 7. Emptying "daily" and "_"
    // below therefore brings the sum to zero.
    badge.SetValue(4);
    EXPECT_EQ(badge.GetValue(), 7) << "the value is one more source";
    badge.Set("daily", 0);
    badge.Set("_", 0);
    EXPECT_FALSE(badge.IsShown());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 0.0F) << "shrunk away";
    EXPECT_TRUE(badge.GetObject().IsActive());
    badge.Set("gift", 0);
    EXPECT_EQ(label.GetText(), "0") << "a hidden badge's text still follows the sum";
    badge.Set("shop", 1);
    // Takes the badge away at once, without shrinking it, and leaves the sources as they are, so
    // the sum stays 1.
    badge.QuickHide();
    EXPECT_FALSE(badge.GetObject().IsActiveSelf());
    EXPECT_EQ(badge.GetValue(), 1);
}

TEST_F(WidgetsTest, ASecondChangeCompletesTheRunningCountAndCountsOnFromWhereItStood) {
    AnimatedValue& counter = Make<AnimatedValue>();
    const Engine::Text& label = *counter.GetComponent<Engine::Text>();
    int completions = 0;
    counter.AnimationComplete.Add(&counter, [&completions] { ++completions; });
    counter.Add(10);
    // The second call ends the count from 0 to 10, which raises the first completion inside the
    // call, and starts one from 10 to 20. The label reads 20 until the next frames put the running
    // number there.
    counter.Add(10);
    EXPECT_EQ(label.GetText(), "20");
    EXPECT_EQ(completions, 1);
    RunFor(0.05);
    const int shown = std::stoi(label.GetText());
    // Above 10 shows that the count did not start over from 0; below 20 shows that it is still
    // running.
    EXPECT_TRUE(shown > 10 && shown < 20) << shown;
    RunFor(1.0);
    EXPECT_EQ(label.GetText(), "20");
    EXPECT_EQ(completions, 2);
    counter.SetValue(5);
    RunFor(1.05);
    EXPECT_EQ(label.GetText(), "5");
}

TEST_F(WidgetsTest, AHintPopsInAndOutAndAShowingDuringAHidingPunchesInstead) {
    Engine::Object& hint = Engine::CreateObject("Hint", &WindowsParent());
    hint.SetActive(false);
    auto& button = Make<CountingHint>();
    int subscriptions = 0;
    button.subscriptions = &subscriptions;
    button.hintObject = &hint;
    // The button subscribes during its first frame, after the pointers above have been set.
    Frames(1);
    EXPECT_EQ(subscriptions, 1);

    button.TryShow();
    EXPECT_TRUE(hint.IsActiveSelf());
    EXPECT_TRUE(button.IsActive());
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 0.0F) << "it pops in from nothing";
    RunFor(0.2);
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 1.0F);

    button.TryHide();
    EXPECT_FALSE(button.IsActive());
    // Short enough to fall inside the hiding, so the next TryShow meets a hint that is still
    // shrinking.
    RunFor(0.05);
    button.TryShow();
    EXPECT_TRUE(hint.IsActiveSelf());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 1.0F) << "the punch ends where it began";
    // One for each TryShow, including the one that broke into the hiding.
    EXPECT_EQ(button.inits, 2);

    button.TryHide();
    RunFor(0.2);
    EXPECT_FALSE(hint.IsActiveSelf());
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 1.0F) << "put back for the next showing";
    // The hint is already hidden at this point, and the destruction must still give the single
    // subscription back.
    button.TryHide();
    Engine::Destroy(button.GetObject());
    Frames(1);
    EXPECT_EQ(subscriptions, 0);
}

TEST_F(WidgetsTest, AOneClickButtonIgnoresEveryClickAfterTheFirstUntilItIsReset) {
    OneClickButton& button = Make<OneClickButton>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    // The clicks are handed straight to the button, so the event needs no position.
    const Engine::PointerEventData pointer;
    button.OnPointerClick(pointer);
    button.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
    button.ResetButton();
    button.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, TheSafeAreaScalerLetsItsPanelReachDownToFortyPixelsAboveTheBottom) {
    const struct {
        float bottomInset;
        // The smaller of the inset and 40 pixels: an inset of 100 is cut to 40, while 30 and 0
        // stay as they are.
        float expectedBottom;
    } cases[] = {{100.0F, 40.0F}, {30.0F, 30.0F}, {0.0F, 0.0F}};
    for (const auto& c : cases) {
        // The safe area's height shrinks as its bottom rises, so its top stays at 1900 of 2000
        // pixels, which is the 0.95 expected below.
        application->GetInterface().SetScreen({1000.0F, 2000.0F},
                                              {0.0F, c.bottomInset, 1000.0F, 1900.0F - c.bottomInset});
        // A new panel for each case, made after the screen is set, so that it takes its anchors
        // from these sizes.
        Engine::RectTransform& panel = *Make<SafeAreaScaler>().GetComponent<Engine::RectTransform>();
        // Anchors are fractions of the screen: 40 / 2000 = 0.02.
        EXPECT_FLOAT_EQ(panel.GetAnchorMin().y, c.expectedBottom / 2000.0F) << c.bottomInset;
        EXPECT_FLOAT_EQ(panel.GetAnchorMax().y, 0.95F) << "the top stays";
        EXPECT_EQ(panel.GetAnchorMin().x, 0.0F);
        EXPECT_EQ(panel.GetAnchorMax().x, 1.0F);
    }
}

TEST_F(WidgetsTest, IconSetsAreLoadedByTypeAndAnUnregisteredTypeIsAnError) {
    Icons icons;
    // Before the registration a direct request throws, whereas the null image is simply absent.
    EXPECT_THROW(icons.Get<DefaultIcons>(), Engine::Error);
    EXPECT_EQ(icons.GetNullImage(), nullptr);
    icons.Register<DefaultIcons>();
    ASSERT_NE(icons.Get<DefaultIcons>(), nullptr);
    EXPECT_EQ(icons.GetNullImage(), icons.Get<DefaultIcons>()->nullIcon);
}

TEST_F(WidgetsTest, AFollowingPopUpStaysOverItsPointAndClosesInTheLateUpdateAfterThePointIsGone) {
    Engine::Camera& camera = Engine::CreateObject("Camera").AddComponent<Engine::Camera>();
    const Engine::Vector2 size = application->GetInterface().GetScreenSize();
    // Gives the camera the interface's screen size, so that its pixels and the pop-up's are the
    // same.
    camera.SetPixelSize(size);
    MarkerPopUp& popUp = Builder().CreateWindow<MarkerPopUp>();
    Marker marker;
    marker.anchor = Engine::Vector3(1.0F, 1.0F, 5.0F);
    // The pop-up goes on reading the marker in later frames, so the marker has to outlive it.
    popUp.Init(&marker);
    const Engine::Vector3 screen = camera.WorldToScreenPoint(*marker.anchor);
    // The pixel becomes a share of the width, counted from the middle, on a canvas 1080 units
    // wide: a point at three quarters of the screen gives (0.75 - 0.5) * 1080 = 270.
    EXPECT_NEAR(popUp.GetTransform().GetLocalPosition().x, (screen.x / size.x - 0.5F) * 1080.0F, 1e-2F)
        << "in canvas units";
    EXPECT_GT(popUp.GetTransform().GetLocalPosition().y, 0.0F);

    marker.anchor = Engine::Vector3(-1.0F, 0.0F, 5.0F);
    Frames(1);
    EXPECT_LT(popUp.GetTransform().GetLocalPosition().x, 0.0F) << "it follows";
    // Lets the opening finish, so that the journal cleared below receives nothing but the closing.
    RunFor(0.25);
    marker.anchor.reset();
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"Closing"});
    // The anchor stays empty during these frames, so a pop-up that closed anew in each of them
    // would write "Closing" again.
    RunFor(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"Closing", "Closed"})) << "closed once while it fades";
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework::Testing
