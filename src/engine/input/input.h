#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/event.h"
#include "engine/core/math.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_event.h"

namespace Engine {

class Clock;
class FrameLoop;
class InputActionSet;

/// When a press and its release make a tap.
struct TapLimits {
    /// Seconds from the press to the release, at most.
    double seconds = 0.2;
    /// How far the pointer may stray from where it went down, in millimetres of the screen.
    float millimetres = 4.0F;
    /// The density that millimetres are counted at: 160 pixels an inch, where a pixel is a density-independent
    /// pixel of the phones, so 4 mm make about 25 pixels.
    float pixelsPerInch = 160.0F;

    float GetMaxPixels() const { return millimetres / 25.4F * pixelsPerInch; }
};

/// What a control reads at one moment.
struct ControlReading {
    /// 1 while pressed, else 0; 0 for a position.
    float actuation = 0.0F;
    /// Pixels from the bottom left for a position; (actuation, 0) for a button.
    Vector2 vector{0.0F};
    /// Where the control's pointer is, for telling a tap from a drag; zero for the keyboard.
    Vector2 position{0.0F};
    /// Taps recognised so far, for a tap control.
    std::int64_t taps = 0;
};

/// The mouse, the touch screen and the keyboard of one application, and the action sets that they feed. Events
/// wait in a queue until the update at the start of the next frame, which applies them in order and raises the
/// actions' phases as it goes. Keys and buttons know whether they went down or up in this frame's update. Main
/// thread only.
class Input {
public:
    explicit Input(const Clock& clock);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    /// The sets that outlive it hear nothing more.
    ~Input();

    /// The input of the running application; throws Error when there is none.
    static Input& Current();
    static Input* TryCurrent();

    /// Runs the update at the input point of the frame, after the system's events have been queued.
    void Attach(FrameLoop& loop);

    /// For the next update. Events queued during an update wait for the one after.
    void Queue(const InputEvent& event);
    /// Queues the release of every key, button and finger that is down, as when the window loses the focus.
    void ReleaseAll();
    /// Applies the queued events and raises the phases. The frame loop calls it through Attach.
    void Update();

    TapLimits GetTapLimits() const { return tapLimits; }
    void SetTapLimits(TapLimits limits) { tapLimits = limits; }

    /// The device of the latest pointer event; the mouse before any.
    PointerDevice GetPointerDevice() const { return pointerDevice; }
    /// Pixels from the bottom left, of the latest pointer device.
    Vector2 GetPointerPosition() const;
    /// The mouse's left button or the primary touch, whichever device is the pointer.
    bool IsPointerPressed() const;

    Vector2 GetMousePosition() const { return mouse.position; }
    bool IsHeld(MouseButton button) const;
    bool WasPressedThisFrame(MouseButton button) const;
    bool WasReleasedThisFrame(MouseButton button) const;

    /// Whether a finger is on the screen, and where the primary one is.
    bool IsTouching() const { return touch.primary.has_value(); }
    Vector2 GetTouchPosition() const { return touch.position; }

    bool IsHeld(Key key) const;
    bool WasPressedThisFrame(Key key) const;
    bool WasReleasedThisFrame(Key key) const;
    bool IsAnyKeyHeld() const;

    /// Updates so far; a key pressed in the current one was pressed this frame.
    std::int64_t GetUpdateCount() const { return updates; }

    /// What a binding's control reads now.
    ControlReading Read(const ControlPath& path) const;

    /// Asks the system for typed text, which on a phone brings up its keyboard, or ends the asking.
    void SetTextInput(bool wanted);
    bool IsTextInputWanted() const { return textInputWanted; }

    /// Each event as the update applies it, after the action sets have heard it: for the interface, which takes
    /// the pointer and typed text straight from here, whatever the game's actions do.
    Event<const InputEvent&> Applied;
    /// Raised when SetTextInput changes the wish, for the window to tell the system.
    Event<bool> TextInputChanged;

private:
    friend class InputActionSet;

    /// When a key or a button last went down and up, in updates.
    struct ButtonState {
        bool held = false;
        std::int64_t pressedIn = -1;
        std::int64_t releasedIn = -1;
    };
    struct MouseState {
        Vector2 position{0.0F};
        std::array<ButtonState, static_cast<std::size_t>(MouseButton::Count)> buttons;
    };
    struct TouchState {
        std::optional<std::int64_t> primary;
        std::vector<std::int64_t> fingers;
        Vector2 position{0.0F};
        ButtonState contact;
        double pressTime = 0.0;
        Vector2 pressPosition{0.0F};
        bool strayed = false;
        std::int64_t taps = 0;
    };

    void Apply(const PointerEvent& event, double now);
    void Apply(const KeyEvent& event);
    void Press(ButtonState& state, bool down) const;
    bool Recent(std::int64_t update) const { return update == updates; }
    void Register(const std::shared_ptr<InputActionSet>& set);
    /// Runs `step` on every set that someone still keeps, each held for the length of the pass so that none goes
    /// inside it.
    template <class Step>
    void ForEachSet(Step&& step);

    const Clock& clock;
    TapLimits tapLimits;
    std::vector<InputEvent> queued;
    std::vector<std::weak_ptr<InputActionSet>> sets;
    /// Reused by ForEachSet, so that an update allocates nothing.
    std::vector<std::shared_ptr<InputActionSet>> held;
    PointerDevice pointerDevice = PointerDevice::Mouse;
    MouseState mouse;
    TouchState touch;
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys;
    std::int64_t updates = 0;
    bool textInputWanted = false;
    Input* previous = nullptr;
};

}  // namespace Engine
