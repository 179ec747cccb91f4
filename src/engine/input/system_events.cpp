/*
 * Turns one SDL event into at most one engine input event and keeps no state between calls. The
 * event type picks the branch, and keys and buttons pass through lookup helpers whose empty answer
 * drops the whole event. Mouse and touch positions both end up in drawable pixels with y growing
 * upwards, although SDL gives them in different units. Events that SDL makes up for one pointing
 * device from the other are dropped, so a press is not reported twice.
 */
#include "engine/input/system_events.h"

#include <SDL.h>

namespace Engine {
namespace {

// Scancodes name places on the keyboard, not printed letters: on a French layout the key labelled
// Q arrives as Key::A.
std::optional<Key> ToKey(SDL_Scancode code) {
    // SDL numbers the letters in sequence, so an offset is enough: C lies 2 after A and becomes
    // Key::A + 2. Key has to keep its letters consecutive too, as well as its digits from 1 to 9
    // and its F keys.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, so 0 is not part of this run and has its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        // The main and the keypad Enter become one key, which later code cannot tell apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        // The Android back button arrives as this scancode and so acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        default:
            return std::nullopt;
    }
}

std::optional<MouseButton> ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<InputEvent> TranslateSystemEvent(const SDL_Event& event, Vector2 windowSize, Vector2 drawableSize) {
    // The lower bound of one point avoids a division by zero when the window has no size. A window
    // of 800 by 600 points on a surface of 1600 by 1200 pixels gives a scale of 2.
    const Vector2 scale = drawableSize / glm::max(windowSize, Vector2(1.0F));
    // The system counts points from the top left, to the pixel's corner; the game counts from the bottom left.
    const auto fromPoints = [&](int x, int y) {
        // The added 1 makes the bottom row land on 0. With 600 points, 1200 pixels and a scale of
        // 2, y = 599 gives 0 and y = 0 gives 1198.
        return Vector2(static_cast<float>(x) * scale.x, drawableSize.y - static_cast<float>(y + 1) * scale.y);
    };
    const auto fromFractions = [&](float x, float y) {
        // Touches come as fractions of the window, so they need the surface's size and no scale; y
        // = 0.25 on 1200 pixels gives 900.
        return Vector2(x * drawableSize.x, (1.0F - y) * drawableSize.y);
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return PointerEvent{.kind = PointerEvent::Kind::Move,
                                .position = fromPoints(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<MouseButton> button = ToButton(event.button.button);
            // An unnamed button, such as a side button, must leave here, because the value is
            // dereferenced below.
            if (event.button.which == SDL_TOUCH_MOUSEID || !button) {
                return std::nullopt;
            }
            return PointerEvent{
                .kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                .position = fromPoints(event.button.x, event.button.y),
                .button = *button,
            };
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return std::nullopt;
            }
            return PointerEvent{
                .kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                     : PointerEvent::Kind::Move,
                .device = PointerDevice::Touchscreen,
                .position = fromFractions(event.tfinger.x, event.tfinger.y),
                .finger = static_cast<std::int64_t>(event.tfinger.fingerId),
            };
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<Key> key = ToKey(event.key.keysym.scancode);
            // Auto-repeat is dropped, so a held key gives a single down event until it is
            // released.
            if (event.key.repeat != 0 || !key) {
                return std::nullopt;
            }
            return KeyEvent{.key = *key, .down = event.type == SDL_KEYDOWN};
        }
        // Typed text comes apart from the key events and follows the keyboard layout, so one key
        // press can give both a KeyEvent and a TextEvent.
        case SDL_TEXTINPUT:
            return TextEvent{event.text.text};
        default:
            return std::nullopt;
    }
}

}  // namespace Engine
