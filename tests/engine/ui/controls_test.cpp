/*
 * Drives buttons, toggles and sliders with queued pointer events and checks their state, their
 * look and the changes they report. Each fixture builds its control on the shared canvas and adds
 * a listener that counts or records. An event takes effect when a frame runs, so tests step a
 * frame after queuing one. Coordinates are screen pixels with child positions relative to the
 * parent, and the expected results are worked out from them.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/input/input_action.h"
#include "engine/input/input_types.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace Engine {
namespace {

using Kind = PointerEvent::Kind;

/// A button over (100, 100) to (400, 400) with a label inside it, and a cover drawn over its top right corner.
class ButtonTest : public Testing::InterfaceFixture {
protected:
    // The base fixture and the members below are ready before this body runs. Label sits at 50
    // within the button, so it covers 150 to 210 on screen; Cover is added to the canvas later and
    // lies on top from 300 to 400.
    ButtonTest() {
        button.targetGraphic = Ref<Graphic>(*buttonObject.GetComponent<Graphic>());
        button.onClick.AddListener([this] { ++clicks; });
        AddTarget("Label", buttonObject, {50, 50}, {60, 60});
        AddTarget("Cover", canvasObject, {300, 300}, {200, 200});
    }

    Object& buttonObject = AddTarget("Play", canvasObject, {100, 100}, {300, 300});
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
};

// One pointer event of a case; the defaults let most cases give just a kind and a place.
struct Step {
    Kind kind;
    Vector2 at;
    PointerDevice device = PointerDevice::Mouse;
    std::int64_t finger = 0;
    MouseButton button = MouseButton::Left;
};

TEST_F(ButtonTest, AClickIsAReleaseOverTheButtonThatThePressWentDownOn) {
    constexpr Vector2 inside{200, 200};
    constexpr Vector2 outside{700, 700};
    constexpr PointerDevice touch = PointerDevice::Touchscreen;
    const struct {
        std::string_view what;
        std::vector<Step> steps;
        int clicks;
        bool interactable = true;
        bool groupInteractable = true;
    } cases[] = {
        {"press and release inside", {{Kind::Down, inside}, {Kind::Up, inside}}, 1},
        {"on the label inside it", {{Kind::Down, {160, 160}}, {Kind::Up, {170, 170}}}, 1},
        {"release outside", {{Kind::Down, inside}, {Kind::Up, outside}}, 0},
        {"press outside", {{Kind::Down, outside}, {Kind::Move, inside}, {Kind::Up, inside}}, 0},
        {"drag off", {{Kind::Down, inside}, {Kind::Move, outside}, {Kind::Up, outside}}, 0},
        {"drag off and back", {{Kind::Down, inside}, {Kind::Move, outside}, {Kind::Up, {250, 150}}}, 1},
        {"a long way within it", {{Kind::Down, {110, 110}}, {Kind::Move, {290, 120}}, {Kind::Up, {290, 120}}}, 1},
        {"disabled", {{Kind::Down, inside}, {Kind::Up, inside}}, 0, false},
        {"in a group that is not interactable", {{Kind::Down, inside}, {Kind::Up, inside}}, 0, true, false},
        {"covered by another target", {{Kind::Down, {350, 350}}, {Kind::Up, {350, 350}}}, 0},
        {"released under the cover", {{Kind::Down, inside}, {Kind::Up, {350, 350}}}, 0},
        {"a finger", {{Kind::Down, inside, touch, 4}, {Kind::Up, inside, touch, 4}}, 1},
        {"a second finger is not the pointer",
         {{Kind::Down, inside, touch, 1},
          {Kind::Down, outside, touch, 2},
          {Kind::Up, outside, touch, 2},
          {Kind::Up, inside, touch, 1}},
         1},
        {"the right button",
         {{Kind::Down, inside, {}, 0, MouseButton::Right}, {Kind::Up, inside, {}, 0, MouseButton::Right}},
         0},
    };
    // Sits on the button's own object, so a case can switch the group off while the button itself
    // stays interactable.
    auto& group = buttonObject.AddComponent<CanvasGroup>();
    for (const auto& test : cases) {
        // The cases share one button, so the count and both interactable flags are set again for
        // each.
        clicks = 0;
        button.SetInteractable(test.interactable);
        group.interactable = test.groupInteractable;
        for (const Step& step : test.steps) {
            Pointer(step.kind, step.at, step.device, step.finger, step.button);
            // A frame after each step lets the interface see a press, a move and a release one at
            // a time.
            app.Frames();
        }
        EXPECT_EQ(clicks, test.clicks) << test.what;
        // A press left over from one case would change the next, so the pointer must be free again
        // even where no click resulted.
        EXPECT_FALSE(pointer.IsPressed()) << test.what;
    }
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByTheState) {
    const Graphic& graphic = *buttonObject.GetComponent<Graphic>();
    app.Frames();
    EXPECT_EQ(graphic.GetTint(), button.normalColor);
    Pointer(Kind::Down, {200, 200});
    app.Frames();
    EXPECT_EQ(button.GetState(), SelectionState::Pressed);
    EXPECT_EQ(graphic.GetTint(), button.pressedColor);
    // The drawn colour equals the tint because the graphic's own colour is left as it was created.
    EXPECT_EQ(graphic.GetDrawColor(), button.pressedColor);
    // Released away from the button, so that it returns to the normal state.
    Pointer(Kind::Up, {700, 700});
    app.Frames();
    EXPECT_EQ(graphic.GetTint(), button.normalColor);

    // Placed on the canvas, an ancestor of the button, to show that a group reaches the controls
    // below it.
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.interactable = false;
    app.Frames();
    EXPECT_EQ(button.GetState(), SelectionState::Disabled);
    EXPECT_EQ(graphic.GetTint(), button.disabledColor) << "a group's change shows by the next frame";
}

TEST_F(ButtonTest, ButtonsWorkWhileTheGamesActionsAreOffAndTheGameStillHearsTheTap) {
    TypeRegistry types;
    AddInputTypes(types);
    // Must exist before the static load on the next line and stay in scope while the actions are
    // used.
    const Content content{VORTANE_SOURCE_CONTENT, types};
    const auto actions = InputActionSet::Create(Resources::Load<InputActionAsset>("InputActions"), input);
    int taps = 0;
    bool overInterface = false;
    actions->FindAction("Gameplay/Tap")->Performed.Add(this, [&](const InputAction&) {
        ++taps;
        // Asked inside the callback, at the moment when a game would decide whether a tap belongs
        // to the interface.
        overInterface = ui.IsOverRaycastTarget(input.GetPointerPosition());
    });

    // The actions exist but are not enabled yet: the button hears the tap while the action stays
    // silent.
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 0);
    actions->Enable();
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(overInterface);
    // Empty screen: the action still performs, the button count is not touched, and the interface
    // reports nothing under the pointer.
    Tap({700, 700});
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(overInterface);
}

class ToggleTest : public Testing::InterfaceFixture {
protected:
    ToggleTest() {
        toggle.graphic = Ref<Graphic>(*check.GetComponent<Graphic>());
        // Set before the listener is added and without notice, so that tests begin switched off
        // with an empty list.
        toggle.SetIsOnWithoutNotify(false);
        toggle.onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
    }

    Object& toggleObject = AddTarget("Music", canvasObject, {0, 0}, {200, 100});
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    Object& check = AddTarget("Check", toggleObject, {10, 10}, {80, 80});
    std::vector<bool> heard;
};

TEST_F(ToggleTest, ClicksTurnItOverAndCodeRaisesTheChangeOnlyWhenItDiffers) {
    const Graphic& mark = *check.GetComponent<Graphic>();
    EXPECT_FALSE(mark.IsEnabled());
    // Lands on the check, a child whose graphic is switched off at this point; the click must
    // reach the toggle all the same. The next tap lands beside the check.
    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.IsEnabled()) << "the check shows while on";
    Tap({150, 50});
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.IsEnabled());
    toggle.SetInteractable(false);
    Tap({50, 50});
    // The two taps give true and false, and the first SetIsOn(true) gives the last entry. Setting
    // an equal value, setting without notice and tapping while disabled add nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

/// A slider across (40, 0) to (1040, 40), from 0 to 10, with a fill and a handle 40 wide.
class SliderTest : public Testing::InterfaceFixture {
protected:
    SliderTest() {
        slider.targetGraphic = Ref<Graphic>(*sliderObject.GetComponent<Graphic>());
        auto& fill = *AddTarget("Fill", fillArea, {0, 0}, {0, 0}).GetComponent<RectTransform>();
        // Both x anchors start at 0 and the fill has no size of its own, so its width comes
        // entirely from the anchors the slider moves.
        fill.SetAnchors({0, 0}, {0, 1});
        slider.fillRect = Ref<RectTransform>(fill);
        auto& handle = *AddTarget("Handle", handleArea, {0, 0}, {40, 40}).GetComponent<RectTransform>();
        // A pivot in the middle of its width centres the handle on its anchor, and so on the
        // value.
        handle.SetPivot({0.5F, 0});
        handle.SetAnchoredPosition({0, 0});
        slider.handleRect = Ref<RectTransform>(handle);
        // The range is set before listening, so that this setup is not recorded.
        slider.SetMaxValue(10);
        slider.onValueChanged.AddListener([this](float value) { heard.push_back(value); });
    }

    // 1000 pixels for a range of 10 make 100 pixels per unit; the drag tests rely on this.
    Object& sliderObject = AddTarget("Volume", canvasObject, {40, 0}, {1000, 40});
    Slider& slider = sliderObject.AddComponent<Slider>();
    Object& fillArea = AddRect("Fill Area", sliderObject, {0, 0}, {1000, 40});
    Object& handleArea = AddRect("Handle Slide Area", sliderObject, {0, 0}, {1000, 40});
    std::vector<float> heard;
};

TEST_F(SliderTest, ValuesKeepToTheBoundsAndWholeNumbersAndRaiseTheChangeOnlyWhenTheyDiffer) {
    const struct {
        float set;
        bool whole;
        float value;
    } cases[] = {{2.5F, false, 2.5F}, {2.5F, false, 2.5F}, {-3, false, 0},  {14, false, 10},
                 {2.5F, true, 2},     {3.5F, true, 4},     {4.4F, true, 4}, {7.6F, true, 8}};
    for (const auto& test : cases) {
        // The rounding mode goes first so that it applies to the value set next: 2.5 stays 2.5
        // without it and becomes 2 with it.
        slider.SetWholeNumbers(test.whole);
        slider.SetValue(test.set);
        EXPECT_EQ(slider.GetValue(), test.value) << test.set << (test.whole ? " whole" : "");
    }
    // The second 2.5 and the 4.4, which rounds to the 4 already held, raise nothing; -3 and 14 are
    // heard as the bounds 0 and 10.
    EXPECT_EQ(heard, (std::vector<float>{2.5F, 0, 10, 2, 4, 8})) << "half to even, and no repeat of a value";

    slider.SetValueWithoutNotify(2.5F);
    EXPECT_EQ(slider.GetValue(), 2) << "still whole numbers";
    slider.SetMaxValue(1);
    EXPECT_EQ(slider.GetValue(), 1) << "a bound that moves past the value takes it along";
    EXPECT_EQ(heard.back(), 1);
    slider.SetMaxValue(0);
    // With both bounds at 0 the share would be 0 / 0, so the slider has to answer 0 itself.
    EXPECT_EQ(slider.GetNormalizedValue(), 0) << "equal bounds";
}

TEST_F(SliderTest, TheFillAndTheHandleShowTheValueAndDraggingSetsIt) {
    slider.SetValue(2.5F);
    // 2.5 of 10 is a quarter of the way. The fill stretches from 0 to there, while the handle has
    // both x anchors on that point.
    EXPECT_FLOAT_EQ(slider.fillRect->GetAnchorMax().x, 0.25F);
    EXPECT_FLOAT_EQ(slider.fillRect->GetAnchorMin().x, 0.0F);
    EXPECT_FLOAT_EQ(slider.fillRect->GetAnchorMax().y, 1.0F) << "the other axis is left alone";
    EXPECT_FLOAT_EQ(slider.handleRect->GetAnchorMin().x, 0.25F);
    EXPECT_FLOAT_EQ(slider.handleRect->GetAnchorMax().x, 0.25F);
    slider.SetWholeNumbers(true);
    // Switching to whole numbers may itself change 2.5, so the list is emptied just before the
    // drag.
    heard.clear();
    // The press at 260 rounds 2.6 to 3. The four moves reach 495, 730, 965 and 1200, giving 5, 7,
    // 10 and again 10, since the last is held to the bound and not repeated.
    Drag({40 + 260, 20}, {40 + 1200, 30});
    EXPECT_EQ(heard, (std::vector<float>{3, 5, 7, 10})) << "a press beside the handle jumps there";

    // Held 10 to the right of its centre at 5, the handle stays, then follows the pointer from there.
    slider.SetValue(5);
    heard.clear();
    // The handle is 40 wide and centred on 500, so a press at 510 is on it and does not jump.
    Drag({40 + 510, 20}, {40 + 610, 20}, 1);
    EXPECT_EQ(heard, (std::vector<float>{6}));

    slider.direction = SliderDirection::RightToLeft;
    slider.SetWholeNumbers(false);
    // Counted from the right, 250 of 1000 is three quarters of the way, so the value is 7.5 and
    // the fill runs from 0.25 to the right edge. Whole numbers are off so that the half survives.
    Tap({40 + 250, 20});
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5F);
    EXPECT_FLOAT_EQ(slider.fillRect->GetAnchorMin().x, 0.25F);
    EXPECT_FLOAT_EQ(slider.fillRect->GetAnchorMax().x, 1.0F);

    slider.SetInteractable(false);
    // If the slider still took input, this tap would bring the value down to 1.
    Tap({40 + 900, 20});
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5F);
}

}  // namespace
}  // namespace Engine
