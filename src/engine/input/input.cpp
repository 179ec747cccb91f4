/*
 * Keeps the state of the mouse, touch and keys from queued events and drives the action sets with
 * it. Queue only stores; Update raises its own count, expires overlong taps, then applies the
 * stored events one by one, letting the sets process the new state after each before Applied is
 * raised. Button states keep the count of the update that changed them, which is how the
 * this-frame queries answer. The sets' bindings see the devices through Read.
 */
#include "engine/input/input.h"

#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input_action.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

Input* current = nullptr;

std::size_t IndexOf(MouseButton button) {
    return static_cast<std::size_t>(button);
}

std::size_t IndexOf(Key key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

Input::Input(const Clock& frameClock) : clock(frameClock), previous(current) {
    current = this;
}

Input::~Input() {
    // Sets may outlive the input and hold a plain pointer to it; clearing that pointer keeps them
    // from reading a destroyed object.
    for (const std::weak_ptr<InputActionSet>& kept : sets) {
        if (const std::shared_ptr<InputActionSet> set = kept.lock()) {
            set->input = nullptr;
        }
    }
    // Only the newest input hands the place back; one destroyed out of order leaves the current
    // one alone.
    if (current == this) {
        current = previous;
    }
}

Input& Input::Current() {
    if (current == nullptr) {
        throw Error("No input is running: the application makes it and attaches it to its frame loop.");
    }
    return *current;
}

Input* Input::TryCurrent() {
    return current;
}

void Input::Attach(FrameLoop& loop) {
    loop.Add(FramePoint::Input, [this] { Update(); });
}

void Input::Queue(const InputEvent& event) {
    queued.push_back(event);
}

// The releases go through the queue, so the actions hear them in the next update like other
// events; no state changes here.
void Input::ReleaseAll() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].held) {
            Queue(KeyEvent{static_cast<Key>(i), false});
        }
    }
    for (std::size_t i = 0; i < mouse.buttons.size(); ++i) {
        if (mouse.buttons[i].held) {
            Queue(PointerEvent{PointerEvent::Kind::Up, PointerDevice::Mouse, mouse.position,
                               static_cast<MouseButton>(i)});
        }
    }
    for (const std::int64_t finger : touch.fingers) {
        Queue(PointerEvent{.kind = PointerEvent::Kind::Up,
                           .device = PointerDevice::Touchscreen,
                           .position = touch.position,
                           .finger = finger});
    }
}

void Input::Update() {
    // Counted before anything is applied, so that presses in this pass carry the number that
    // Recent compares with.
    ++updates;
    const double now = clock.GetRealTime();
    // Taps that have been held too long end before anything new arrives.
    ForEachSet([now](InputActionSet& set) { set.ExpireTaps(now); });
    // The expiry comes before this return because a tap's time also runs out in frames without
    // events.
    if (queued.empty()) {
        return;
    }
    const std::vector<InputEvent> events = std::exchange(queued, {});
    for (const InputEvent& event : events) {
        std::visit(
            [&](const auto& applied) {
                using Applied = std::decay_t<decltype(applied)>;
                if constexpr (std::is_same_v<Applied, PointerEvent>) {
                    Apply(applied, now);
                } else if constexpr (std::is_same_v<Applied, KeyEvent>) {
                    Apply(applied);
                }
            },
            event);
        // Processing after each event, not once at the end, lets a press and a release in the same
        // update both reach the actions.
        ForEachSet([now](InputActionSet& set) { set.Process(now); });
        Log::Guard([this, &event] { Applied.Raise(event); });
    }
}

void Input::SetTextInput(bool wanted) {
    if (textInputWanted != wanted) {
        textInputWanted = wanted;
        Log::Guard([this, wanted] { TextInputChanged.Raise(wanted); });
    }
}

// Ignores a state already held, so a key that repeats while down keeps its first pressedIn. Down
// and up in update 7 leave held false and both stamps at 7, so both this-frame queries answer yes.
void Input::Press(ButtonState& state, bool down) const {
    if (state.held == down) {
        return;
    }
    state.held = down;
    (down ? state.pressedIn : state.releasedIn) = updates;
}

void Input::Apply(const PointerEvent& event, double now) {
    pointerDevice = event.device;
    if (event.device == PointerDevice::Mouse) {
        mouse.position = event.position;
        if (event.kind != PointerEvent::Kind::Move) {
            Press(mouse.buttons[IndexOf(event.button)], event.kind == PointerEvent::Kind::Down);
        }
        return;
    }
    const bool known = std::ranges::find(touch.fingers, event.finger) != touch.fingers.end();
    if (event.kind == PointerEvent::Kind::Down && !known) {
        touch.fingers.push_back(event.finger);
        // Only a finger that lands while there is no primary becomes one; none is promoted when
        // the primary lifts.
        if (!touch.primary) {
            touch.primary = event.finger;
            touch.position = event.position;
            touch.pressTime = now;
            touch.pressPosition = event.position;
            touch.strayed = false;
            Press(touch.contact, true);
        }
        return;
    }
    if (!known || event.finger != touch.primary) {
        std::erase(touch.fingers, event.finger);
        return;
    }
    touch.position = event.position;
    // Straying sticks: the default limits give 4 / 25.4 * 160, about 25.2 pixels, so a finger that
    // goes 30 away and comes back no longer makes a tap.
    touch.strayed = touch.strayed || glm::distance(event.position, touch.pressPosition) > tapLimits.GetMaxPixels();
    if (event.kind == PointerEvent::Kind::Up) {
        std::erase(touch.fingers, event.finger);
        touch.primary.reset();
        Press(touch.contact, false);
        // The small margin keeps a press of exactly the limit from failing through rounding. Taps
        // only count up; each binding compares the count with the one it saw last.
        if (!touch.strayed && now - touch.pressTime <= tapLimits.seconds + 1e-9) {
            ++touch.taps;
        }
    }
}

void Input::Apply(const KeyEvent& event) {
    if (event.key < Key::Count) {
        Press(keys[IndexOf(event.key)], event.down);
    }
}

Vector2 Input::GetPointerPosition() const {
    return pointerDevice == PointerDevice::Mouse ? mouse.position : touch.position;
}

bool Input::IsPointerPressed() const {
    return pointerDevice == PointerDevice::Mouse ? IsHeld(MouseButton::Left) : IsTouching();
}

bool Input::IsHeld(MouseButton button) const {
    return button < MouseButton::Count && mouse.buttons[IndexOf(button)].held;
}

bool Input::WasPressedThisFrame(MouseButton button) const {
    return button < MouseButton::Count && Recent(mouse.buttons[IndexOf(button)].pressedIn);
}

bool Input::WasReleasedThisFrame(MouseButton button) const {
    return button < MouseButton::Count && Recent(mouse.buttons[IndexOf(button)].releasedIn);
}

bool Input::IsHeld(Key key) const {
    return key < Key::Count && keys[IndexOf(key)].held;
}

bool Input::WasPressedThisFrame(Key key) const {
    return key < Key::Count && Recent(keys[IndexOf(key)].pressedIn);
}

bool Input::WasReleasedThisFrame(Key key) const {
    return key < Key::Count && Recent(keys[IndexOf(key)].releasedIn);
}

bool Input::IsAnyKeyHeld() const {
    return std::ranges::any_of(keys, &ButtonState::held);
}

ControlReading Input::Read(const ControlPath& path) const {
    const auto button = [](bool pressed, Vector2 position) {
        const float actuation = pressed ? 1.0F : 0.0F;
        return ControlReading{actuation, Vector2(actuation, 0.0F), position};
    };
    // Pointer stands for the device of the latest pointer event, so one path may read the mouse
    // now and the touch later.
    const bool mouseDevice = path.device == InputDevice::Mouse ||
                             (path.device == InputDevice::Pointer && pointerDevice == PointerDevice::Mouse);
    switch (path.control) {
        case ControlKind::Position: {
            const Vector2 position = mouseDevice ? mouse.position : touch.position;
            return {0.0F, position, position};
        }
        case ControlKind::Press:
            if (path.device == InputDevice::Pointer) {
                // Either device may hold the pointer down; the position is the latest device's.
                return button(IsHeld(MouseButton::Left) || IsTouching(), GetPointerPosition());
            }
            return mouseDevice ? button(IsHeld(MouseButton::Left), mouse.position)
                               : button(IsTouching(), touch.position);
        // A tap is over once it is recognised, so it reads as a running count and not as an
        // actuation.
        case ControlKind::Tap:
            return {.position = touch.position, .taps = touch.taps};
        case ControlKind::LeftButton:
            return button(IsHeld(MouseButton::Left), mouse.position);
        case ControlKind::RightButton:
            return button(IsHeld(MouseButton::Right), mouse.position);
        case ControlKind::MiddleButton:
            return button(IsHeld(MouseButton::Middle), mouse.position);
        // The keyboard's fixed position keeps the distance from a press at zero, so a key does not
        // stray.
        case ControlKind::Key:
            return button(IsHeld(path.key), Vector2(0.0F));
        case ControlKind::AnyKey:
            return button(IsAnyKeyHeld(), Vector2(0.0F));
    }
    return {};
}

void Input::Register(const std::shared_ptr<InputActionSet>& set) {
    std::erase_if(sets, [](const std::weak_ptr<InputActionSet>& kept) { return kept.expired(); });
    sets.push_back(set);
}

// Takes strong references first and runs the steps after, so a handler that creates a set may grow
// the list without breaking the loop; the new set joins at the next pass. The passes share the
// reused list, so one must not start inside another.
template <class Step>
void Input::ForEachSet(Step&& step) {
    held.clear();
    for (const std::weak_ptr<InputActionSet>& kept : sets) {
        if (std::shared_ptr<InputActionSet> set = kept.lock()) {
            held.push_back(std::move(set));
        }
    }
    for (const std::shared_ptr<InputActionSet>& set : held) {
        if (set->input == this) {
            step(*set);
        }
    }
    held.clear();
}

}  // namespace Engine
