/*
 * Checks the input system from queued events up to the phases of actions, along with the
 * translation of SDL events and the errors of a faulty action asset. The fixture loads the game's
 * action asset, listens to every action and drives the input with the frames of a test world.
 * Events are only queued by a test; a call to Frames lets them take effect, and the lines noted
 * meanwhile are then compared. Key states are asked of the input directly, and the asset faults
 * are tested without the fixture, on JSON written to a temporary folder.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/input/input_action.h"
#include "engine/input/input_types.h"
#include "engine/input/system_events.h"
#include "engine/scene/type_registry.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Engine {
namespace {

using Kind = PointerEvent::Kind;

/// The game's own action asset over an input driven by the frames of a test world. Every phase of every action is
/// written down as "Action Phase", with the value after a position's.
class InputTest : public testing::Test {
protected:
    InputTest() {
        input.Attach(app.loop);
        for (const auto& map : actions->GetMaps()) {
            for (const auto& action : map->GetActions()) {
                const auto note = [this](std::string_view phase) {
                    // Keeping a view of the phase is fine because the three names passed in are
                    // string literals, which live as long as the program.
                    return [this, phase](const InputAction& acted) {
                        std::string line = acted.GetName() + " " + std::string(phase);
                        if (acted.GetType() == ActionType::Value) {
                            line += " " + ToText(acted.ReadValue<Vector2>());
                        }
                        heard.push_back(line);
                    };
                };
                action->Started.Add(this, note("Started"));
                action->Performed.Add(this, note("Performed"));
                action->Cancelled.Add(this, note("Cancelled"));
            }
        }
        // Comes after the listeners are added, so that no phase can go by unheard.
        actions->Enable();
    }

    void Pointer(Kind kind, Vector2 position, PointerDevice device = PointerDevice::Mouse) {
        // Only queues the event. Several calls before one Frames fall into the same frame, which
        // is how a press and release without a frame between them is made.
        input.Queue(PointerEvent{.kind = kind, .device = device, .position = position});
    }

    /// What was heard of one action, or of all but the pointer's moves, since this was last asked.
    std::vector<std::string> Heard(std::string_view action = "") {
        std::vector<std::string> lines;
        std::vector<std::string> others;
        for (std::string& line : heard) {
            // Matches by the start of the line, so an action whose name begins with another's
            // would be returned with it.
            const bool wanted = action.empty() ? !line.starts_with("PointerMove") : line.starts_with(action);
            (wanted ? lines : others).push_back(std::move(line));
        }
        // Lines that were not asked for stay for a later call. Pointer moves thus pile up under
        // the default argument, and a test that compares heard directly has to clear it first.
        heard = std::move(others);
        return lines;
    }

    // Static because it runs in a member's initialiser, before the fixture is fully built.
    static TypeRegistry InputTypes() {
        TypeRegistry registry;
        AddInputTypes(registry);
        return registry;
    }

    // Members are built in this order and need it: content refers to types, input takes the clock
    // of app, and actions loads its asset while content exists and binds it to input.
    TypeRegistry types = InputTypes();
    Content content{VORTANE_SOURCE_CONTENT, types};
    Testing::TestWorld app;
    Input input{app.GetClock()};
    std::shared_ptr<InputActionSet> actions =
        InputActionSet::Create(Resources::Load<InputActionAsset>("InputActions"), input);
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

TEST_F(InputTest, ATapIsAReleaseWithinAFifthOfASecondAndAFewMillimetresOfThePress) {
    // 4 mm / 25.4 mm per inch * 160 pixels per inch = 25.2 pixels.
    EXPECT_NEAR(input.GetTapLimits().GetMaxPixels(), 25.2F, 0.1F) << "4 mm at 160 pixels an inch";
    const struct {
        // A mouse tap starts at the press and is performed or cancelled at the release. A finger's
        // tap is heard only at the release, with all three phases at once if it succeeds and
        // nothing if it fails.
        PointerDevice device;
        /// Frames of 1/60 s from the press to the release.
        int frames;
        /// Where the pointer goes while pressed, and where it is released, from the press.
        Vector2 stray;
        // Distance is measured in a straight line: (18, 18) is about 25.5 pixels away and fails,
        // though each axis is below the limit. For a finger, 25 passes and 26 fails.
        Vector2 release;
        Lines tap;
    } cases[] = {
        {PointerDevice::Mouse, 0, {0, 0}, {0, 0}, {"Tap Started", "Tap Performed"}},
        {PointerDevice::Mouse, 12, {3, 4}, {20, 0}, {"Tap Started", "Tap Performed"}},
        {PointerDevice::Mouse, 13, {0, 0}, {0, 0}, {"Tap Started", "Tap Cancelled"}},
        {PointerDevice::Mouse, 2, {0, 0}, {18, 18}, {"Tap Started", "Tap Cancelled"}},
        {PointerDevice::Mouse, 2, {0, 40}, {0, 0}, {"Tap Started", "Tap Cancelled"}},
        {PointerDevice::Touchscreen, 0, {0, 0}, {0, 0}, {"Tap Started", "Tap Performed", "Tap Cancelled"}},
        {PointerDevice::Touchscreen, 12, {3, 4}, {0, 25}, {"Tap Started", "Tap Performed", "Tap Cancelled"}},
        {PointerDevice::Touchscreen, 13, {0, 0}, {0, 0}, {}},
        {PointerDevice::Touchscreen, 2, {0, 0}, {0, 26}, {}},
        {PointerDevice::Touchscreen, 2, {-30, 0}, {0, 0}, {}},
    };
    const Vector2 press(200.0F, 300.0F);
    for (const auto& test : cases) {
        Pointer(Kind::Move, press, test.device);
        Pointer(Kind::Down, press, test.device);
        if (test.frames > 0) {
            // This frame takes in the press, the next call runs the remaining frames - 1, and the
            // one after the release takes in the release, so exactly test.frames frames lie
            // between the two.
            app.Frames();
            Pointer(Kind::Move, press + test.stray, test.device);
            app.Frames(test.frames - 1);
        }
        Pointer(Kind::Up, press + test.release, test.device);
        app.Frames();
        const auto hold = Heard("Hold");
        EXPECT_EQ(Heard("Tap"), test.tap) << test.frames << " frames to " << ToText(test.release) << " by "
                                          << (test.device == PointerDevice::Mouse ? "mouse" : "finger");
        EXPECT_EQ(hold, (Lines{"Hold Started", "Hold Performed", "Hold Cancelled"})) << "every press holds";
        // Another frame and a clear keep late phases and the pointer's moves out of the next case.
        app.Frames();
        heard.clear();
    }
}

TEST_F(InputTest, APressHoldsWhileThePointerMovesAndEndsAtTheRelease) {
    Pointer(Kind::Move, {100, 100});
    Pointer(Kind::Down, {100, 100});
    app.Frames();
    EXPECT_EQ(heard, (Lines{"PointerMove Started (100.0, 100.0)", "PointerMove Performed (100.0, 100.0)", "Tap Started",
                            "Hold Started", "Hold Performed"}));
    heard.clear();
    EXPECT_EQ(actions->FindAction("Hold")->GetPhase(), ActionPhase::Performed);
    EXPECT_TRUE(input.IsPointerPressed());

    Pointer(Kind::Move, {130, 100});
    app.Frames();
    Pointer(Kind::Move, {160, 110});
    app.Frames();
    // The first move is already 30 pixels from the press, beyond the limit for a tap, yet no
    // cancellation is heard here: a mouse tap reports its failure at the release.
    EXPECT_EQ(heard, (Lines{"PointerMove Performed (130.0, 100.0)", "PointerMove Performed (160.0, 110.0)"}));
    heard.clear();
    EXPECT_EQ(input.GetPointerPosition(), Vector2(160, 110));

    Pointer(Kind::Up, {160, 110});
    app.Frames();
    EXPECT_EQ(Heard(), (Lines{"Tap Cancelled", "Hold Cancelled"})) << "a drag is no tap";
    // The same action as before, found this time by its map and name; the bare name works too.
    EXPECT_EQ(actions->FindAction("Gameplay/Hold")->GetPhase(), ActionPhase::Waiting);
    EXPECT_FALSE(input.IsPointerPressed());
}

TEST_F(InputTest, DisablingCancelsAHoldAndEnablingWaitsForTheNextPress) {
    Pointer(Kind::Down, {10, 10});
    app.Frames();
    // Throws away the lines of the press, so that the next comparison sees only what disabling
    // causes.
    Heard();
    InputActionMap& gameplay = actions->GetMap("Gameplay");
    gameplay.Disable();
    EXPECT_FALSE(gameplay.IsEnabled());
    // No frame has run since Disable, so the cancellations are raised inside that call.
    EXPECT_EQ(Heard(), (Lines{"Tap Cancelled", "Hold Cancelled"}));

    gameplay.Enable();
    Pointer(Kind::Up, {10, 10});
    app.Frames();
    EXPECT_EQ(Heard(), Lines{}) << "the press began while disabled";
    Pointer(Kind::Down, {10, 10});
    app.Frames();
    EXPECT_EQ(Heard(), (Lines{"Tap Started", "Hold Started", "Hold Performed"}));

    // Cancels the hold at once, as disabling the map did, which is why its line comes before that
    // of the tap.
    actions->FindAction("Hold")->Disable();
    Pointer(Kind::Up, {10, 10});
    app.Frames();
    EXPECT_EQ(Heard(), (Lines{"Hold Cancelled", "Tap Performed"})) << "one action disabled, the other still taps";

    EXPECT_THROW(actions->GetMap("Menu"), Error);
    EXPECT_THROW(gameplay.GetAction("Swipe"), Error);
}

TEST_F(InputTest, ABindingMaskLeavesOtherSchemesUnheardAndAListenerMayDropTheSet) {
    ASSERT_EQ(actions->GetControlSchemes().size(), 2U);
    // The events below come from a mouse, so only bindings that also belong to the touchscreen
    // scheme can hear them.
    actions->SetBindingMask("Touchscreen");
    Pointer(Kind::Down, {10, 10});
    Pointer(Kind::Up, {10, 10});
    app.Frames();
    EXPECT_EQ(Heard("Tap"), Lines{}) << "the mouse's tap binding belongs to Keyboard&mouse";
    EXPECT_EQ(Heard("Hold").size(), 3U) << "the pointer's press belongs to both";

    actions->SetBindingMask(std::nullopt);
    // Drops the fixture's reference to the set while one of its own actions is calling out, with
    // the release still queued. Nothing may touch the set after that; the extra frame at the end
    // would show a leftover use.
    actions->FindAction("Hold")->Performed.Add(this, [this](const InputAction&) { actions.reset(); });
    Pointer(Kind::Down, {10, 10});
    Pointer(Kind::Up, {10, 10});
    app.Frames();
    EXPECT_EQ(actions, nullptr);
    app.Frames();
}

TEST_F(InputTest, KeysKnowWhetherTheyWentDownOrUpThisFrame) {
    const struct {
        // Rows build on each other, since the key's state carries over. A second down of a held
        // key is no new press, a down and up in one frame counts as pressed and released but not
        // held, and down, up, down sets all three.
        std::vector<KeyEvent> events;
        bool pressed;
        bool held;
        bool released;
    } frames[] = {
        {{{Key::Space, true}}, true, true, false},
        {{}, false, true, false},
        {{{Key::Space, true}}, false, true, false},
        {{{Key::Space, false}}, false, false, true},
        {{}, false, false, false},
        {{{Key::Space, true}, {Key::Space, false}}, true, false, true},
        {{{Key::Space, true}, {Key::Space, false}, {Key::Space, true}}, true, true, true},
    };
    int frame = 0;
    for (const auto& expected : frames) {
        for (const KeyEvent& event : expected.events) {
            input.Queue(event);
        }
        app.Frames();
        ++frame;
        EXPECT_EQ(input.WasPressedThisFrame(Key::Space), expected.pressed) << "frame " << frame;
        EXPECT_EQ(input.IsHeld(Key::Space), expected.held) << "frame " << frame;
        EXPECT_EQ(input.WasReleasedThisFrame(Key::Space), expected.released) << "frame " << frame;
        EXPECT_FALSE(input.IsHeld(Key::Enter));
    }
    input.Queue(KeyEvent{Key::LeftCtrl, true});
    input.Queue(PointerEvent{.kind = Kind::Down, .button = MouseButton::Right});
    app.Frames();
    EXPECT_TRUE(input.IsHeld(MouseButton::Right) && input.WasPressedThisFrame(MouseButton::Right));
    // Space is still held from the last row, so this has three things to let go. The releases show
    // up in the next frame like ordinary ones.
    input.ReleaseAll();
    app.Frames();
    EXPECT_FALSE(input.IsHeld(Key::LeftCtrl) || input.IsHeld(Key::Space) || input.IsHeld(MouseButton::Right));
    EXPECT_TRUE(input.WasReleasedThisFrame(Key::LeftCtrl));
}

TEST_F(InputTest, TheSystemsEventsBecomeTheEventsThatScriptsQueue) {
    // A window of 100 by 200 points on a surface of 200 by 400 pixels.
    const Vector2 window(100, 200);
    const Vector2 surface(200, 400);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 19;
    const auto down = std::get<PointerEvent>(*TranslateSystemEvent(event, window, surface));
    EXPECT_EQ(down.kind, Kind::Down);
    EXPECT_EQ(down.device, PointerDevice::Mouse);
    EXPECT_EQ(down.button, MouseButton::Left);
    // The mouse gives whole points from the top, and y is flipped before scaling: (200 - 1 - 19) *
    // 2 = 360, and x is 10 * 2 = 20.
    EXPECT_EQ(down.position, Vector2(20, 360)) << "pixels from the bottom left";
    input.Queue(down);
    // The button fields stay filled in, so the release falls on the same spot and in the same
    // frame as the press, which makes a tap.
    event.type = SDL_MOUSEBUTTONUP;
    input.Queue(*TranslateSystemEvent(event, window, surface));
    app.Frames();
    EXPECT_EQ(Heard("Tap"), (Lines{"Tap Started", "Tap Performed"}));
    EXPECT_EQ(input.GetPointerPosition(), Vector2(20, 360));

    // SDL can report one touch both as a finger and as a mouse, and the reverse. Letting the
    // made-up copies through would press twice for one contact.
    event.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSystemEvent(event, window, surface)) << "a mouse that the system makes from a finger";
    // SDL_Event is a union, so it is zeroed before another member is filled; otherwise bytes of
    // the previous event would show through.
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(TranslateSystemEvent(event, window, surface)) << "a finger that the system makes from the mouse";
    event.tfinger.touchId = 3;
    event.tfinger.fingerId = 7;
    event.tfinger.x = 0.25F;
    event.tfinger.y = 0.25F;
    const auto finger = std::get<PointerEvent>(*TranslateSystemEvent(event, window, surface));
    EXPECT_EQ(finger.device, PointerDevice::Touchscreen);
    EXPECT_EQ(finger.finger, 7);
    // A finger's position is a fraction of the window, so nothing is taken off before the flip:
    // 0.25 * 200 = 50 and (1 - 0.25) * 400 = 300.
    EXPECT_EQ(finger.position, Vector2(50, 300));

    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F5;
    const auto key = std::get<KeyEvent>(*TranslateSystemEvent(event, window, surface));
    EXPECT_EQ(key.key, Key::F5);
    EXPECT_TRUE(key.down);
    event.key.repeat = 1;
    EXPECT_FALSE(TranslateSystemEvent(event, window, surface)) << "repeats are not presses";

    event = {};
    event.type = SDL_TEXTINPUT;
    // Text outside ASCII has to arrive byte for byte, as the UTF-8 that SDL delivers.
    std::strcpy(event.text.text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(std::get<TextEvent>(*TranslateSystemEvent(event, window, surface)).text, "\xC3\xA9t\xC3\xA9");
}

TEST(InputActionAsset, AFaultNamesTheFileAndTheField) {
    // Builds an asset with one fault: the first argument adds fields to the action Tap, the second
    // is the whole body of the second binding. The first binding is valid, so a binding fault is
    // expected at bindings[1]. Doubled braces come out of Format as single ones.
    const auto asset = [](std::string_view action, std::string_view binding) {
        return Format(R"({{"type": "InputActionAsset", "maps": [{{"name": "Gameplay",
            "actions": [{{"name": "Tap", "type": "Button"{0}}}, {{"name": "Move", "type": "Value"}}],
            "bindings": [{{"path": "<Mouse>/leftButton", "action": "Tap"}}, {{{1}}}]}}]}})",
                      action, binding);
    };
    // One case uses the raw string delimiter x because its text contains a parenthesis followed by
    // a quote, which would end a plain raw string. The last case gives Tap a second "type" and
    // expects the complaint to be about that one, Trigger.
    const struct {
        std::string json;
        std::string_view field;
        // Only a part of the reason that must occur in it, whereas the field is compared in full.
        std::string_view reason;
    } cases[] = {
        {asset("", R"("path": "<Mouse>/wheel", "action": "Tap")"), "maps[0].bindings[1].path",
         "\"<Mouse>/wheel\" names no control"},
        {asset("", R"("path": "<Keyboard>/spacebar", "action": "Tap")"), "maps[0].bindings[1].path",
         "names no control"},
        {asset("", R"("path": "<Keyboard>/space", "action": "Jump")"), "maps[0].bindings[1].action",
         "The map \"Gameplay\" has no action \"Jump\"; it has Tap, Move."},
        {asset("", R"("path": "<Keyboard>/space", "action": "Tap", "interactions": "Hold")"),
         "maps[0].bindings[1].interactions", "There is no interaction \"Hold\""},
        {asset("", R"x("path": "<Keyboard>/space", "action": "Tap", "interactions": "Tap(speed=2)")x"),
         "maps[0].bindings[1].interactions", "\"speed=2\" is no parameter of Tap"},
        {asset("", R"("path": "<Pointer>/position", "action": "Tap")"), "maps[0].bindings[1].path",
         "is a position, but the action \"Tap\" wants a press"},
        {asset(R"(, "processors": "invert")", R"("path": "<Keyboard>/a", "action": "Tap")"),
         "maps[0].actions[0].processors", "No processors are offered"},
        {asset("", R"("path": "<Keyboard>/a", "action": "Tap", "isComposite": true)"),
         "maps[0].bindings[1].isComposite", "No composite bindings"},
        {asset(R"(, "type": "Trigger")", R"("path": "<Keyboard>/a", "action": "Tap")"), "maps[0].actions[0].type",
         "Trigger"},
    };
    Testing::TemporaryFolder folder;
    TypeRegistry types;
    AddInputTypes(types);
    for (const auto& test : cases) {
        WriteFile(folder / "Actions.json", test.json);
        // Load is not handed this object but depends on it being there. A new one for each case
        // also keeps the result of an earlier file of the same name from being reused.
        Content content(folder.Get(), types);
        try {
            Resources::Load<InputActionAsset>("Actions");
            ADD_FAILURE() << test.reason << ": loaded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.GetFile(), "Actions.json");
            EXPECT_EQ(error.GetField(), test.field) << error.GetReason();
            EXPECT_NE(error.GetReason().find(test.reason), std::string::npos) << error.GetReason();
        }
    }
}

}  // namespace
}  // namespace Engine
